// The --state file: the device's committed memory, kept across runs of the simulator.
//
// A text file, one record a line, the parts of a record separated by one tab and each part C-escaped as in
// text_escape.h (so tabs, line breaks and CP932 bytes inside values are escaped):
//
//   kvx-sim state 1
//   field <TAB> <section> <TAB> <key> <TAB> <value>     e.g. field\trouter\tname:\toffice
//   item <TAB> <group> <TAB> <item> <TAB> <text>        e.g. item\t4\t12\t\x90\xdd\x92\xe8
//   entry <TAB> <table> <TAB> <number> <TAB> <arguments> e.g. entry\thost\t3\t192.168.0.9 printer
//
// A field under a block heading (config_schema.h) writes its key as the block, a line feed and the key
// (field\trip\twan0\n  key:\tsecret).
//
// Only what differs from the factory memory is written (the tables are empty at the factory, so every entry);
// everything else reads back as factory. Records may come in any order; empty lines are ignored. The file is
// written to "<file>.tmp" and renamed over the old one.
//
// Loading never stops the simulator: a missing file means factory memory; a garbled file (wrong first line,
// a record with the wrong number of parts, a bad escape or number) is reported on the message stream and
// ignored as a whole; a record for a field or an item this simulator does not have (another layout) is
// reported and skipped.
#pragma once

#include <ostream>
#include <string>

#include "sim/device_state.h"

namespace kvx::sim {

void loadStateFile(const std::string& path, DeviceState& device, std::ostream& messages);

// False (with a message) when the file could not be written.
bool saveStateFile(const std::string& path, const DeviceState& device, std::ostream& messages);

}  // namespace kvx::sim
