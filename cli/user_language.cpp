#include "cli/user_language.h"

#include <cstdlib>
#ifdef _WIN32
#include <windows.h>
#endif

namespace pelmora::cli {

bool userSpeaksChinese() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string_view(value).starts_with("zh");
    }
#ifdef _WIN32
    // Windows sets none of them: the language of its menus and dialogs is the user's.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
#else
    return false;
#endif
}

std::string inUserLanguage(const Bilingual& message) {
    if (message.english.empty() || userSpeaksChinese()) return message.chinese;
    return message.chinese + " (" + message.english + ")";
}

} // namespace pelmora::cli
