// The items "getdata" hands out before anything was written with "putdata": deterministic, and varied the way
// real setting lines are (short and long ASCII, CP932 Japanese text including characters whose second byte is
// '\', and empty items), so that a save and restore round trip exercises every kind. None holds a control
// byte or an error word, and none is longer than 100 bytes.
#pragma once

#include <string>

namespace kvx::sim {

// The factory text of item `item` (from 1) of group `group` (from 1).
std::string factoryItem(int group, int item);

}  // namespace kvx::sim
