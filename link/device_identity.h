// The device's identity, for the lock that keeps a second program off a device whatever the transport
// (Link::claimIdentity): its LAN-side MAC address as "show version" reports it ("Eth0 Mac Address"). Every
// start-up reads it once the device is identified (the settings utility's start-up reads "show version"
// anyway; the backup utility's start-up reads it for this) and claims it before it sends anything that
// changes the device.
#pragma once

#include <string>
#include <string_view>

#include "platform/port_open_failure.h"

namespace kvx::link {

// The read-only command whose reply tells the identity.
constexpr std::string_view kIdentityCommand = "show version\r";

// A MAC address as a lock name takes it: hexadecimal digits in lower case, ':' as '-', any other character
// left out.
std::string MacIdentity(std::string_view mac);

// The LAN-side MAC address in the reply to "show version" (MacIdentity), or empty when it has no such line.
std::string LanMacOf(std::string_view showVersionReply);

// The message of a start-up refused because another program holds the device: "接続に失敗しました。" and, on
// the line below, the device and its holder as a port in use is named.
std::string IdentityInUseText(const platform::PortOpenFailure& holder);

}  // namespace kvx::link
