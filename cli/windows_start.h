#pragma once
// pelmora-cli's start on Windows, from wmain. Built on Windows only.

namespace pelmora::cli {

// Takes the arguments as Windows gives them, in UTF-16, so that every one reaches the
// command line as UTF-8 whatever the ANSI code page; puts the standard streams in binary mode,
// so that their bytes are those written (LF stays LF, CR LF is not doubled); and runs.
int runOnWindows(int argc, wchar_t** argv);

} // namespace pelmora::cli
