#include "link/secret_mask.h"

#include <algorithm>

#include "link/password_command.h"

namespace kvx::link {

namespace {

constexpr std::size_t kHeadingChars = 64;

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

char Lower(unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); }

// Lowercase, without leading blanks, every run of blanks one space.
std::string Normalized(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (IsBlank(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += Lower(static_cast<unsigned char>(c));
        }
    }
    return out;
}

// A heading without its trailing blanks and colon ("lan0:" is "lan0").
std::string HeadingOf(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
    return text;
}

}  // namespace

SecretMask::SecretMask(std::vector<SecretKey> keys, Telnet telnet) : telnet_(telnet) { setKeys(std::move(keys)); }

void SecretMask::setKeys(std::vector<SecretKey> keys) {
    patterns_.clear();
    for (const SecretKey& key : keys) patterns_.push_back({Normalized(key.key), Normalized(key.block), false});
    for (const PasswordCommandShape& shape : PasswordCommandShapes())
        patterns_.push_back({Normalized(shape.words), "", shape.indexed});
}

std::string SecretMask::feed(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (telnet_ == Telnet::None) {
            take(std::string_view(&c, 1), true, byte, out);
            continue;
        }
        unit_ += c;
        switch (scanner_.take(byte)) {
            case TelnetScanner::Step::Partial: continue;
            case TelnetScanner::Step::Data: take(unit_, true, scanner_.data(), out); break;
            case TelnetScanner::Step::Command: take(unit_, false, 0, out); break;
        }
        unit_.clear();
    }
    return out;
}

std::string SecretMask::finish() {
    std::string out;
    if (phase_ == Phase::Candidate) out += held_;
    held_.clear();
    if (telnet_ == Telnet::Kept) out += unit_;
    unit_.clear();
    scanner_ = TelnetScanner();
    endLine();
    afterCr_ = false;
    return out;
}

std::string SecretMask::text(std::string_view text) {
    std::string out = feed(text);
    return out + finish();
}

std::string SecretMask::shownForm(std::string_view raw, bool isData, unsigned char data) const {
    switch (telnet_) {
        case Telnet::Kept: return std::string(raw);
        case Telnet::Dropped: return isData ? std::string(1, static_cast<char>(data)) : std::string();
        case Telnet::None: break;
    }
    return std::string(raw);
}

void SecretMask::take(std::string_view raw, bool isData, unsigned char data, std::string& out) {
    const std::string shown = shownForm(raw, isData, data);
    if (!isData) {
        // A telnet command is no part of the line's text; held back with the text around it.
        (phase_ == Phase::Candidate ? held_ : out) += shown;
        return;
    }
    takeData(shown, data, out);
}

void SecretMask::takeData(std::string_view shown, unsigned char c, std::string& out) {
    if (afterCr_) {
        afterCr_ = false;
        if (c == '\n' || c == '\0') {
            out += shown;
            return;
        }
    }
    if (c == '\r' || c == '\n') {
        // A line still undecided at its end completed no key: it is shown.
        if (phase_ == Phase::Candidate) out += held_;
        held_.clear();
        out += shown;
        endLine();
        afterCr_ = c == '\r';
        return;
    }
    const bool blank = IsBlank(c);
    // The line's text, for the heading it may be; a candidate needs all of it.
    if (phase_ != Phase::Lead && phase_ != Phase::Candidate && normalized_.size() < kHeadingChars)
        normalized_ += blank ? ' ' : Lower(c);
    switch (phase_) {
        case Phase::Lead:
            if (blank || c == '\0' || c == '#' || c == '>') {
                leadBlanks_ += blank ? 1 : 0;
                afterPrompt_ = afterPrompt_ || c == '#' || c == '>';
                out += shown;
                return;
            }
            normalized_ += Lower(c);
            if (plain_) {
                phase_ = Phase::Shown;
                out += shown;
                return;
            }
            phase_ = Phase::Candidate;
            held_ += shown;
            decideCandidate(out);
            return;
        case Phase::Candidate:
            if (!blank) normalized_ += Lower(c);
            else if (normalized_.back() != ' ') normalized_ += ' ';
            held_ += shown;
            decideCandidate(out);
            return;
        case Phase::Shown:
            out += shown;
            return;
        case Phase::Index:
            if (blank && indexWord_) phase_ = Phase::BeforeValue;
            indexWord_ = indexWord_ || !blank;
            out += shown;
            return;
        case Phase::BeforeValue:
            if (blank) {
                out += shown;
                return;
            }
            out += kMaskedText;
            phase_ = Phase::Value;
            return;
        case Phase::Value: return;
    }
}

void SecretMask::decideCandidate(std::string& out) {
    bool mayBecomeOne = false;
    for (const Pattern& pattern : patterns_) {
        if (!pattern.block.empty() && pattern.block != heading_) continue;
        if (normalized_.starts_with(pattern.text)) {
            out += held_;
            held_.clear();
            phase_ = pattern.indexed ? Phase::Index : Phase::BeforeValue;
            indexWord_ = false;
            return;
        }
        mayBecomeOne = mayBecomeOne || pattern.text.starts_with(normalized_);
    }
    if (mayBecomeOne) return;
    out += held_;
    held_.clear();
    phase_ = Phase::Shown;
}

void SecretMask::endLine() {
    // A block is the lines indented deeper than its heading, a line of one word ("password", "lan0:"); a line
    // no deeper than the heading ends the block and heads the next when it is one word itself. Indentation
    // counts relative to the heading, whatever the whole reply has (a TAB, two spaces). The line of a
    // command behind the prompt starts a new reply, outside any block.
    if (afterPrompt_) {
        heading_.clear();
        headingIndent_.reset();
    } else if (!normalized_.empty() && (!headingIndent_ || leadBlanks_ <= *headingIndent_)) {
        heading_ = HeadingOf(normalized_);
        headingIndent_ = leadBlanks_;
        if (heading_.find(' ') != std::string::npos) {
            heading_.clear();
            headingIndent_.reset();
        }
    }
    phase_ = Phase::Lead;
    leadBlanks_ = 0;
    afterPrompt_ = false;
    indexWord_ = false;
    normalized_.clear();
}

std::string MaskedWholeLine(std::string_view bytes) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    if (end == 0) return std::string(bytes);
    return std::string(kMaskedText) + std::string(bytes.substr(end));
}

}  // namespace kvx::link
