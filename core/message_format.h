#pragma once
// The program's own messages in both languages, and filling their values in. The windows show
// the Chinese; the command line adds the English where the user does not read Chinese.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pelmora {

// A message as written in messages.h: "%1", "%2"... stand for the values filled in.
struct MessageText {
    const char* chinese;
    const char* english;
};

// A finished message, its values filled in.
struct Message {
    std::string chinese;
    std::string english;

    Message() = default;
    Message(std::string chineseText, std::string englishText)
        : chinese(std::move(chineseText)), english(std::move(englishText)) {}
    Message(const MessageText& text) : chinese(text.chinese), english(text.english) {} // NOLINT
    Message& operator+=(const Message& more) { // each language to its own
        chinese += more.chinese;
        english += more.english;
        return *this;
    }
    friend bool operator==(const Message&, const Message&) = default;
};

// A value put into a message: the same text in both (an address, a name as typed), or a
// message of its own in each language.
struct MessageValue {
    std::string_view chinese;
    std::string_view english;

    MessageValue(std::string_view same) : chinese(same), english(same) {}   // NOLINT
    MessageValue(const std::string& same) : chinese(same), english(same) {} // NOLINT
    MessageValue(const char* same) : chinese(same), english(same) {}        // NOLINT
    MessageValue(const Message& message)                                    // NOLINT
        : chinese(message.chinese), english(message.english) {}
};

// Each "%1" to "%9" in pattern is replaced by the value of that number, counted from 1.
std::string fillMessage(std::string_view pattern, std::initializer_list<std::string_view> values);
Message fillMessage(const MessageText& pattern, std::initializer_list<MessageValue> values);

} // namespace pelmora
