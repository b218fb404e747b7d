// A device exchange for tests: answers show commands from recorded replies, accepts every other command, and
// records what was sent; a chosen command can be made to fail.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "settings/engine/device_exchange.h"

namespace kvx::settings::testing {

struct SentCommand {
    std::string command;
    unsigned timeoutMs;
    unsigned expectCode;
};

class ScriptedExchange : public DeviceExchange {
  public:
    // The reply to `command` (the prompt line is added).
    void answer(std::string command, std::string reply);
    // `command` fails (no reply) whenever it is sent.
    void failOn(std::string command);
    // The n-th command sent (1-based) fails.
    void failAt(int n);

    int send(std::string_view command, unsigned timeoutMs, unsigned expectCode) override;
    std::string_view reply() const override { return reply_; }

    const std::vector<SentCommand>& calls() const { return calls_; }
    // The commands sent, in order.
    std::vector<std::string> sent() const;
    // The sent commands that are not "show ..." commands.
    std::vector<std::string> setCommands() const;
    void clearLog() { calls_.clear(); }

  private:
    std::map<std::string, std::string, std::less<>> replies_;
    std::vector<std::string> failing_;
    int failAt_ = 0;
    std::vector<SentCommand> calls_;
    std::string reply_;
};

}  // namespace kvx::settings::testing
