/*
 * Scripted device exchange for tests: answer, failOn and failAt set replies and failures before
 * use, and send logs each command with its timeout and expected code before choosing a reply. A
 * failing send returns 0 and leaves reply() empty. sent and setCommands read the log back until
 * clearLog empties it.
 */
#include "scripted_exchange.h"

#include <algorithm>

namespace kvx::settings::testing {

void ScriptedExchange::answer(std::string command, std::string reply) {
    replies_[std::move(command)] = std::move(reply) + "KVX-907> ";
}

void ScriptedExchange::failOn(std::string command) { failing_.push_back(std::move(command)); }

void ScriptedExchange::failAt(int n) { failAt_ = n; }

int ScriptedExchange::send(std::string_view command, unsigned timeoutMs, unsigned expectCode) {
    calls_.push_back({std::string(command), timeoutMs, expectCode});
    reply_.clear();
    // calls_ already holds this command, so failAt_ is matched against its 1-based position, and
    // the default 0 never matches.
    const bool fails = static_cast<int>(calls_.size()) == failAt_ ||
                       std::find(failing_.begin(), failing_.end(), command) != failing_.end();
    if (fails) return 0;
    const auto found = replies_.find(command);
    // A command with no recorded reply is answered with its own echo and the prompt, so it counts
    // as accepted.
    reply_ = found != replies_.end() ? found->second : std::string(command) + "\nKVX-907> ";
    return 1;
}

std::vector<std::string> ScriptedExchange::sent() const {
    std::vector<std::string> commands;
    for (const SentCommand& call : calls_) commands.push_back(call.command);
    return commands;
}

std::vector<std::string> ScriptedExchange::setCommands() const {
    std::vector<std::string> commands;
    for (const SentCommand& call : calls_) {
        if (call.command.rfind("show ", 0) != 0) commands.push_back(call.command);
    }
    return commands;
}

}  // namespace kvx::settings::testing
