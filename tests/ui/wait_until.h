// WaitUntil: runs the event loop until a condition holds or the time is up (the GoogleTest counterpart of
// QTRY_VERIFY, whose failures GoogleTest would not see). True when the condition held.
#pragma once

#include <chrono>
#include <functional>

namespace kvx::testing {

bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(30000));

}  // namespace kvx::testing
