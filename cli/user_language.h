#pragma once
// Which language pelmora-cli speaks to the user: the help, and every message on standard error.

#include "core/message_format.h"

#include <string>
#include <string_view>

namespace pelmora::cli {

// True when the locale's language (LC_ALL, LC_MESSAGES or LANG, the first one set) is zh; on
// Windows, where none is set, when the user's interface language is Chinese.
bool userSpeaksChinese();

// A message in both languages, the English empty when there is none: the core's messages and
// the command line's own alike.
using Bilingual = Message;

// The one rule for every message: Chinese, followed by the English in brackets when the user
// does not speak Chinese. "缺少命令 (missing command)"
std::string inUserLanguage(const Bilingual& message);

} // namespace pelmora::cli
