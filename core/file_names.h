#pragma once
// Files named by UTF-8 text on every system. Windows would read a narrow name in the ANSI code
// page, where most Chinese names cannot even be written, so there the name goes to the wide
// functions as UTF-16; elsewhere it is handed over as it is.

#include <cstdio>
#include <string>

namespace pelmora {

// open(2): a descriptor, or -1 with errno set. On Windows always in binary mode, so that the
// bytes read and written are those of the file.
int openFileNamed(const std::string& path, int flags, int mode = 0666);

// fopen(3), for reading and writing the same way.
std::FILE* openStreamNamed(const std::string& path, const char* mode);

// unlink(2): 0, or -1 with errno set.
int removeFileNamed(const std::string& path);

} // namespace pelmora
