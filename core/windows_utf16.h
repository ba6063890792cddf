#pragma once
// Windows speaks UTF-16 to its wide functions (file names, the command line, the console);
// everything in Pelmora is UTF-8. Built on Windows only.

#include <string>
#include <string_view>

namespace pelmora {

// Text that is not valid UTF-8 (or UTF-16) has its faulty units replaced by U+FFFD.
std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

} // namespace pelmora
