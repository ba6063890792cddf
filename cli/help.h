#pragma once
// pelmora-cli --help, in Chinese or English.

#include "cli/arguments.h"

#include <string_view>

namespace pelmora::cli {

// HelpLanguage::User speaks Chinese when the locale's language (LC_ALL, LC_MESSAGES or LANG,
// the first one set) is zh, English otherwise. A command with a help of its own (planfile)
// gets that.
std::string_view helpText(HelpLanguage language, std::string_view command = {});

} // namespace pelmora::cli
