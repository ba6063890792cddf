#include "cli/user_language.h"

#include <cstdlib>

namespace pelmora::cli {

bool userSpeaksChinese() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string_view(value).starts_with("zh");
    }
    return false;
}

std::string inUserLanguage(const Bilingual& message) {
    if (message.english.empty() || userSpeaksChinese()) return message.chinese;
    return message.chinese + " (" + message.english + ")";
}

} // namespace pelmora::cli
