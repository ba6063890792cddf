#pragma once
// The English of the program's own messages, for a front end that shows both languages.

#include <string>
#include <string_view>

namespace pelmora {

// The English of a finished message (its values filled in): the message is matched against
// the patterns of messages.h and mask_conversion.h, and the values it holds are put into the
// English pattern, themselves in English where they are messages too ("第2行" is "line 2").
// Empty for a text that is none of the program's messages.
std::string englishMessage(std::string_view chinese);

} // namespace pelmora
