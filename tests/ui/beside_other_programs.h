// What the window tests of both programs share about the world around a program: configuration files that
// give nothing, another program in a session with the device, and a second start of the program itself.
#pragma once

#include <QString>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "link/link.h"
#include "tests/support/sim_process.h"

namespace kvx::testing {

// A configuration file that gives a program no values, and how the line that names it starts after
// "<file name>: " ("no [MODE]" for text without the program's sections).
struct BrokenFileCase {
    const char* name;
    std::string bytes;  // "<dir>" makes the file a directory, "<none>" leaves it out
    const char* fault;     // how kvxctl's English line names the fault, after "<file>: "
    const char* faultJa;   // how a window's Japanese line names it, after "<file>"
};
void PrintTo(const BrokenFileCase& c, std::ostream* os);
// Missing, unreadable (a directory), empty, random bytes, text without the program's sections.
const std::vector<BrokenFileCase>& BrokenConfigFiles();
// Replaces the file with the case's content.
void PutBrokenFile(const std::filesystem::path& file, const BrokenFileCase& c);

// Another program's link in a session with the simulated device: logged in over the LAN, or holding its
// serial port. nullptr (with a test failure) when that did not work.
std::unique_ptr<link::Link> OtherProgramSession(const SimProcess& sim, bool lan);
// The message a start shows while that session lasts: the program's message for the transport and, below,
// the address or port that is in use by this process (name and PID).
QString DeviceInUseMessage(const SimProcess& sim, bool lan);
// The message of a start refused because this process holds the device's identity (a MAC as the lock names
// it).
QString IdentityInUseMessage(const std::string& identity);

// Starts the program (a second instance) in workingDirectory while `window` runs in this process, minimised
// first, and waits, running this process's event loop so that the window can answer. Empty when the second
// instance ended by itself with exit code 0 and the window came back to the front, active; else what went
// wrong.
std::string SecondStartFailure(QWidget* window, const QString& program,
                               const std::filesystem::path& workingDirectory);

}  // namespace kvx::testing
