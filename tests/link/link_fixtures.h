// Link fixtures: a Link connected to a scripted peer over a real pseudo-terminal or a real loopback socket.
#pragma once

#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "link/link.h"
#include "peers.h"

namespace kvx::testing {

// The greeting of a device that accepts the built-in password at the user level.
inline const std::string kGreeting =
    "\r\nKVX-907 ISDN router\r\nTelnet Server Version 2.00 ready\r\nFarmware Version 1.05\r\n>";

// Plays the device's side of a successful administrator login on an accepted connection.
void PlayLogin(PeerEnd& peer, const std::string& greeting = kGreeting);

class SerialLinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Runs call on another thread; the test thread plays the peer meanwhile.
    template <class F>
    std::future<int> start(F call) {
        return std::async(std::launch::async, std::move(call));
    }
    PtyPeer peer;
    link::Link link;
};

class TelnetLinkTest : public ::testing::Test {
protected:
    // Connects and logs in through the scripted peer.
    void SetUp() override;
    template <class F>
    std::future<int> start(F call) {
        return std::async(std::launch::async, std::move(call));
    }
    TcpListener listener;
    PeerEnd peer;
    link::Link link;
};

}  // namespace kvx::testing
