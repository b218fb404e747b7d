/*
 * Holds one transport's reply in lazily allocated storage that has one byte beyond kCapacity, so a
 * NUL can always follow the last stored byte. store, clear and keepLast each rewrite that NUL.
 * clear, keepLast and release also reset the Seen flags that the reply matcher keeps. endsWith
 * compares the last byte first, since that alone rejects most bytes.
 */
#include "link/receive_buffer.h"

#include <cstring>

#include "link/text_ops.h"

namespace kvx::link {

void ReceiveBuffer::allocate() {
    // A second allocate keeps the bytes already stored; only the first one clears.
    if (data_) return;
    data_ = std::make_unique<char[]>(kCapacity + 1);
    clear();
}

void ReceiveBuffer::release() {
    data_.reset();
    count_ = 0;
    seen = {};
}

bool ReceiveBuffer::store(char byte) {
    // The array holds kCapacity + 1 bytes and the last is reserved for the NUL, so byte number
    // kCapacity + 1 is refused.
    if (!data_ || static_cast<std::size_t>(count_) >= kCapacity) return false;
    data_[static_cast<std::size_t>(count_)] = byte;
    ++count_;
    data_[static_cast<std::size_t>(count_)] = '\0';
    return true;
}

void ReceiveBuffer::clear() {
    count_ = 0;
    seen = {};
    if (data_) data_[0] = '\0';
}

void ReceiveBuffer::keepLast(std::size_t count) {
    const std::size_t n = static_cast<std::size_t>(count_);
    // Keeping as many bytes as are stored, or more, leaves the bytes as they are but still
    // restarts the matching. With 10 stored, keepLast(4) moves bytes 6 to 9 to the front and sets
    // the count to 4.
    if (!data_ || count >= n) {
        seen = {};
        return;
    }
    std::memmove(data_.get(), data_.get() + (n - count), count);
    count_ = static_cast<std::int32_t>(count);
    data_[count] = '\0';
    seen = {};
}

std::string_view ReceiveBuffer::text() const {
    return data_ ? std::string_view(data_.get(), static_cast<std::size_t>(count_)) : std::string_view();
}

bool ReceiveBuffer::endsWith(std::string_view pattern, bool folded) const {
    const std::size_t n = static_cast<std::size_t>(count_);
    if (pattern.size() > n) return false;
    if (pattern.empty()) return true;
    const char* tail = data_.get() + (n - pattern.size());
    // Most bytes end no pattern: the last byte alone usually decides.
    const auto last = static_cast<unsigned char>(tail[pattern.size() - 1]);
    const auto want = static_cast<unsigned char>(pattern.back());
    if (folded ? FoldCase(last) != FoldCase(want) : last != want) return false;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        const auto a = static_cast<unsigned char>(tail[i]);
        const auto b = static_cast<unsigned char>(pattern[i]);
        if (folded ? FoldCase(a) != FoldCase(b) : a != b) return false;
    }
    return true;
}

bool ReceiveBuffer::endsWithLine(std::string_view pattern, bool folded) const {
    if (!endsWith(pattern, folded)) return false;
    const std::size_t start = static_cast<std::size_t>(count_) - pattern.size();
    // endsWith has already ensured the pattern fits, so start - 1 is in range whenever start is
    // nonzero; start 0 means the pattern is the whole stored text.
    return start == 0 || data_[start - 1] == '\n' || data_[start - 1] == '\r';
}

}  // namespace kvx::link
