// The checks of a program beside other instances, shared by both programs' window tests: a second start brings
// the running window to the front (two real processes: the test's window and the program), and a device that
// another program is in a session with is named as in use, with that program's name and process id.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "link/link.h"
#include "tests/support/own_mac.h"
#include "tests/ui/beside_other_programs.h"

namespace kvx::testing {

// Fixture: a program's window fixture (startSim, startWindow, startReady, waitForEnd, window, messages,
// commands, sim, dir, Port).
template <class Fixture>
class BesideOtherInstances : public Fixture {
  protected:
    void checkSecondStartRaisesTheWindow(const QString& program, typename Fixture::Port port) {
        ASSERT_TRUE(this->startReady(port));
        EXPECT_EQ(SecondStartFailure(this->window.get(), program, this->dir.path()), "");
        EXPECT_TRUE(this->window->connected());
        EXPECT_TRUE(this->messages.shown().isEmpty());
    }

    void checkDeviceInUseNamedAtOnce(bool lan) {
        this->startSim(lan ? Fixture::Port::Lan : Fixture::Port::Serial);
        const std::unique_ptr<link::Link> other = OtherProgramSession(*this->sim, lan);
        ASSERT_TRUE(other);
        const std::size_t received = this->commands().size();

        this->startWindow();
        ASSERT_TRUE(this->waitForEnd());
        ASSERT_EQ(this->messages.shown().size(), 1);
        EXPECT_EQ(this->messages.shown().front().text, DeviceInUseMessage(*this->sim, lan));
        EXPECT_EQ(this->commands().size(), received) << "the window never reached the device";
        other->Close();
    }

    // Another program in a session with the device over the other transport holds the device's identity:
    // the window's start is refused once "show version" told it the device, names the holder, and sends
    // nothing that reads or changes items or settings.
    void checkDeviceHeldOverTheOtherTransport(bool windowLan) {
        this->startSim(windowLan ? Fixture::Port::Lan : Fixture::Port::Serial, {"--mac", OwnMac(':')});
        const std::unique_ptr<link::Link> other = OtherProgramSession(*this->sim, !windowLan);
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->claimIdentity(OwnMac('-')));
        const std::size_t received = this->commands().size();

        this->startWindow();
        ASSERT_TRUE(this->waitForEnd());
        ASSERT_EQ(this->messages.shown().size(), 1);
        EXPECT_EQ(this->messages.shown().front().text, IdentityInUseMessage(OwnMac('-')));
        const auto all = this->commands();
        for (auto command = all.begin() + static_cast<std::ptrdiff_t>(received); command != all.end();
             ++command) {
            for (const char* prefix : {"timeout disable", "getdata", "putdata", "savedata"})
                EXPECT_FALSE(command->starts_with(prefix)) << *command << " reached the device";
        }
        other->Close();
    }
};

}  // namespace kvx::testing
