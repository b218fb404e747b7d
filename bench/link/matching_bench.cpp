// Cost of deciding an exchange while its reply arrives: every byte of a 64 KB reply goes through the byte
// matching, as the reader thread feeds it. Linear matching keeps this in the tens of microseconds.
#include <benchmark/benchmark.h>

#include <string>

#include "link/link.h"
#include "link/reply_matcher.h"

namespace {

using kvx::link::ReceiveBuffer;
using kvx::link::Transport;

// Builds a reply of exactly `size` bytes: numbered lines while the prompt plus 40 bytes still fit,
// then 'x' padding, then the prompt last. size must exceed the prompt's length, or the padding
// count wraps. For size 1024 and the four-byte serial prompt, lines are added while the reply is
// shorter than 980 bytes.
std::string ShowReply(std::size_t size, std::string_view prompt) {
    std::string reply;
    for (int line = 0; reply.size() + prompt.size() + 40 < size; ++line)
        reply += "  key" + std::to_string(line) + ": value of line " + std::to_string(line) + "\r\n";
    reply.append(size - reply.size() - prompt.size(), 'x');
    reply += prompt;
    return reply;
}

void MatchReply(benchmark::State& state, Transport transport, unsigned code, std::string_view prompt) {
    const std::string reply = ShowReply(static_cast<std::size_t>(state.range(0)), prompt);
    ReceiveBuffer buffer;
    buffer.allocate();
    for (auto _ : state) {
        // The buffer is allocated once outside the loop; each iteration only clears it and starts
        // from the waiting state.
        buffer.clear();
        int linkState = kvx::link::kStateWaiting;
        bool done = false;
        for (const char byte : reply) {
            buffer.store(byte);
            // The matcher call stands before `|| done` so that every byte is still matched after
            // the reply was decided.
            done = kvx::link::MatchReplyByte(transport, code, kvx::link::ErrorWordRule::LineStart, buffer,
                                             linkState) ||
                   done;
        }
        // A run counts only when some byte completed the match and the state ends at the
        // terminator.
        if (!done || linkState != kvx::link::kStateTerminator) state.SkipWithError("reply not matched");
        benchmark::DoNotOptimize(linkState);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_MatchSerialReply(benchmark::State& state) { MatchReply(state, Transport::Serial, 5, "\r\n# "); }
void BM_MatchTelnetReply(benchmark::State& state) { MatchReply(state, Transport::Telnet, 3, "\r\n#"); }

// The serial reply is measured at 1, 16 and 64 KB, the telnet reply at 64 KB only.
BENCHMARK(BM_MatchSerialReply)->Arg(1024)->Arg(16 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTelnetReply)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);

}  // namespace
