#pragma once
// Large arrays filled at once (a million sort keys) spend a quarter of their time in page
// faults, one per 4 KB; asking for transparent huge pages makes it one per 2 MB where the
// system allows it. Only advice: nothing changes where it is not taken.

#include <cstddef>

namespace pelmora {

void adviseLargePages(void* start, std::size_t bytes);

} // namespace pelmora
