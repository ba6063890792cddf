#pragma once
// A hint for buffers of many megabytes written once from start to end (a list's text, sort
// keys): a page fault per 4 KB takes a quarter of such work under a hypervisor.

#include <cstddef>

namespace pelmora {

// Asks the system to back the buffer with large pages where it offers them: writing it then
// takes a few dozen page faults instead of tens of thousands. Only a hint: the buffer works
// the same where the system has no such pages.
void preferLargePages(void* data, std::size_t bytes);

} // namespace pelmora
