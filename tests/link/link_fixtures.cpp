/*
 * Sets up links joined to scripted peers: the serial fixture opens the pseudo-terminal's slave
 * path, and the telnet fixture connects to the loopback listener and completes a scripted
 * administrator login before each test body runs.
 */
#include "link_fixtures.h"

namespace kvx::testing {

void PlayLogin(PeerEnd& peer, const std::string& greeting) {
    const std::string password = std::string(link::kBuiltInPassword) + "\r";
    peer.write("Password: ");
    peer.readUntil(password);
    peer.write(greeting);
    peer.readUntil("administrator\r");
    peer.write("administrator\r\nPassword: ");
    peer.readUntil(password);
    peer.write("\r\n#");
}

void SerialLinkTest::SetUp() {
    link.setRetryCount(1);
    ASSERT_EQ(link.SerialOpen(peer.slavePath()), 1);
}

void TelnetLinkTest::SetUp() {
    link.setRetryCount(1);
    link.setUsesTelnet(true);
    link.loginSettings().deviceName = "KVX-907";
    // WaitForLogin blocks until the login is done, so it runs on another thread while PlayLogin
    // answers on this one; get() then waits for its result.
    auto login = start([this] { return link.WaitForLogin(listener.address()); });
    peer = listener.accept();
    PlayLogin(peer);
    ASSERT_EQ(login.get(), 1);
}

}  // namespace kvx::testing
