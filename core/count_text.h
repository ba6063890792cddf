#pragma once
// Counts of addresses and subnets as decimal text, where a 128-bit zero stands for 2^128
// (every address of ::/0).

#include "core/u128.h"

#include <string>

namespace pelmora {

std::string countText(U128 count);

} // namespace pelmora
