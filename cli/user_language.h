#pragma once
// Which language pelmora-cli speaks to the user: the help, and every message on standard error.

#include <string>
#include <string_view>

namespace pelmora::cli {

// True when the locale's language (LC_ALL, LC_MESSAGES or LANG, the first one set) is zh; on
// Windows, where none is set, when the user's interface language is Chinese.
bool userSpeaksChinese();

// A message in both languages.
struct Bilingual {
    std::string chinese;
    std::string english; // empty when there is none
};

// The one rule for every message: Chinese, followed by the English in brackets when the user
// does not speak Chinese. "缺少命令 (missing command)"
std::string inUserLanguage(const Bilingual& message);

} // namespace pelmora::cli
