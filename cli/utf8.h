#pragma once
// Reading UTF-8 from the command line: core's reader, under the name the command line's
// callers know.

#include "core/utf8.h"

namespace pelmora::cli {

using pelmora::utf8SequenceLength;

} // namespace pelmora::cli
