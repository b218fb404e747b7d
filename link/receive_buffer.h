// The accumulation buffer of one transport.
//
// Bytes received since the last command was written are stored in order and kept NUL-terminated behind the
// last byte, so every search sees exactly the current reply. The buffer is bounded: a reply longer than
// kCapacity bytes is not stored past the end; store() reports the overflow and the exchange fails.
// Matching is incremental: after each stored byte the caller asks whether a pattern ends at that byte, which
// costs the pattern's length, not the reply's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kvx::link {

class ReceiveBuffer {
public:
    static constexpr std::size_t kCapacity = 65791;

    void allocate();
    void release();
    bool allocated() const { return data_ != nullptr; }

    // Appends one byte; false (and nothing stored) when the buffer is full or not allocated.
    bool store(char byte);
    // Forgets the stored bytes, as writing a command does.
    void clear();
    // Forgets all but the last `count` stored bytes (what came before a command's echo); the matching starts
    // afresh on what is kept.
    void keepLast(std::size_t count);
    bool full() const { return static_cast<std::size_t>(count_) >= kCapacity; }

    std::int32_t count() const { return count_; }
    std::string_view text() const;
    // Whether the stored bytes end with pattern (ASCII case folded when folded is set).
    bool endsWith(std::string_view pattern, bool folded) const;
    // endsWith, and the pattern starts a line: it is the first text stored or follows a CR or LF.
    bool endsWithLine(std::string_view pattern, bool folded) const;

    // What the matching has seen in the current reply; cleared with the bytes.
    struct Seen {
        bool terminator = false;
        bool serialErrorWord = false;
        bool errorWord = false;
        bool overflow = false;
    };
    Seen seen;

private:
    std::unique_ptr<char[]> data_;
    std::int32_t count_ = 0;
};

}  // namespace kvx::link
