#pragma once
// Files named by UTF-8 text on every system. Windows would read a narrow name in the ANSI code
// page, where most Chinese names cannot even be written, so there the name goes to the wide
// functions as UTF-16; elsewhere it is handed over as it is.

#include <cstdio>
#include <string>

namespace pelmora {

// A descriptor to read the file from, or -1 with errno set. Writers replace files by renaming
// a new one over them while readers have them open: on Windows, which refuses that unless
// every reader allowed it, the file is opened so as to allow it. Always in binary mode.
int openFileToRead(const std::string& path);

// fopen(3), in binary mode on Windows too when the mode asks for it ("rb").
std::FILE* openStreamNamed(const std::string& path, const char* mode);

// unlink(2): 0, or -1 with errno set.
int removeFileNamed(const std::string& path);

} // namespace pelmora
