/*
 * Replaces numbered placeholders in message patterns: one template walks the pattern once, and
 * each fillMessage supplies how a value becomes text, so a bilingual Message is filled one
 * language at a time, each from its own side of every value.
 */
#include "core/message_format.h"

namespace pelmora {

namespace {

template <typename Value, typename Text>
std::string fillIn(std::string_view pattern, std::initializer_list<Value> values, Text text) {
    std::string filled;
    filled.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto number = static_cast<std::size_t>(next - '0');
        // Only one digit is read, so "%10" is the first value followed by "0"; a "%" not followed
        // by 1 to 9, or whose number exceeds the values given, is copied as it stands.
        if (pattern[i] == '%' && next >= '1' && next <= '9' && number <= values.size()) {
            filled += text(values.begin()[number - 1]);
            ++i;
        } else {
            filled += pattern[i];
        }
    }
    return filled;
}

} // namespace

std::string fillMessage(std::string_view pattern, std::initializer_list<std::string_view> values) {
    return fillIn(pattern, values, [](std::string_view value) { return value; });
}

Message fillMessage(const MessageText& pattern, std::initializer_list<MessageValue> values) {
    return {
        fillIn(pattern.chinese, values, [](const MessageValue& value) { return value.chinese; }),
        fillIn(pattern.english, values, [](const MessageValue& value) { return value.english; })};
}

} // namespace pelmora
