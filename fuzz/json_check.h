/*
 * Says whether a text is exactly one JSON document without building any value: isOneDocument skips
 * white space, reads one value, skips white space again, then requires the cursor at_ to be at the
 * end. Reading is recursive descent from that one cursor; value chooses a reader by the first
 * character, and object and array call value again one level deeper.
 */
#pragma once
// A strict reader of JSON (RFC 8259) that only says whether a text is exactly one document:
// one value, with nothing but white space around it.

#include <cstddef>
#include <string_view>

namespace pelmora::fuzz {

class JsonChecker {
public:
    explicit JsonChecker(std::string_view text) : text_(text) {}

    bool isOneDocument() {
        skipSpace();
        if (!value(0)) return false;
        skipSpace();
        return at_ == text_.size();
    }

private:
    // Each object or array passes depth + 1 to its contents, starting from 0, so 65 nested empty
    // arrays pass and a 66th level is refused.
    static constexpr int kMaxDepth = 64; // far deeper than any answer of the program

    bool more() const { return at_ < text_.size(); }
    char peek() const { return more() ? text_[at_] : '\0'; }
    // The more() test keeps take('\0') from succeeding at the end of the text, where peek also
    // returns '\0'.
    bool take(char c) {
        if (peek() != c || !more()) return false;
        ++at_;
        return true;
    }
    bool takeWord(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    // Only the four white space characters of JSON; a vertical tab or form feed stops the skip.
    void skipSpace() {
        while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++at_;
    }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isHex(char c) {
        return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }
    bool digits() {
        const std::size_t start = at_;
        while (more() && isDigit(peek()))
            ++at_;
        return at_ > start;
    }

    // Anything that starts no container, string or literal goes to number, the end of the text
    // included, and number refuses it unless digits follow.
    bool value(int depth) {
        if (depth > kMaxDepth) return false;
        switch (peek()) {
        case '{':
            return object(depth);
        case '[':
            return array(depth);
        case '"':
            return string();
        case 't':
            return takeWord("true");
        case 'f':
            return takeWord("false");
        case 'n':
            return takeWord("null");
        default:
            return number();
        }
    }

    // A comma needs another member after it, so a trailing comma fails when string meets the
    // closing brace.
    bool object(int depth) {
        take('{');
        skipSpace();
        if (take('}')) return true;
        do {
            skipSpace();
            if (!string()) return false;
            skipSpace();
            if (!take(':')) return false;
            skipSpace();
            if (!value(depth + 1)) return false;
            skipSpace();
        } while (take(','));
        return take('}');
    }

    bool array(int depth) {
        take('[');
        skipSpace();
        if (take(']')) return true;
        do {
            skipSpace();
            if (!value(depth + 1)) return false;
            skipSpace();
        } while (take(','));
        return take(']');
    }

    bool string() {
        if (!take('"')) return false;
        while (more()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) return false; // must be escaped
            if (c != '\\') continue;
            if (!more()) return false;
            const char escaped = text_[at_++];
            if (escaped == 'u') {
                for (int i = 0; i < 4; ++i)
                    if (!more() || !isHex(text_[at_++])) return false;
            } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }

    // Traced: "-0.5e+3" passes; "01" fails on the digit after the 0; "+1" and a lone "-" fail
    // because neither a 0 nor a digit follows.
    bool number() {
        take('-');
        if (take('0')) {
            if (isDigit(peek())) return false; // no leading zeros
        } else if (!digits()) {
            return false;
        }
        // A point needs a digit after it, so "1." fails.
        if (take('.') && !digits()) return false;
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (!take('+')) take('-');
            if (!digits()) return false;
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// A fresh checker for each text, since at_ is never reset.
inline bool isOneJsonDocument(std::string_view text) {
    return JsonChecker(text).isOneDocument();
}

} // namespace pelmora::fuzz
