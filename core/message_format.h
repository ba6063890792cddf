#pragma once
// Filling the values into a message pattern of the program's own texts.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pelmora {

// Each "%1" to "%9" in pattern is replaced by the value of that number, counted from 1.
std::string fillMessage(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace pelmora
