#pragma once
// A range of addresses as the fewest aligned prefixes that cover it exactly.

#include "core/ip_prefix.h"

namespace pelmora {

// Calls visit with each block of [low, high] in address order, the largest aligned block at
// each step; visit returns false to stop, and so does forEachCoverBlock then.
template <typename Visit>
bool forEachCoverBlock(IpFamily family, U128 low, U128 high, Visit visit) {
    const int bits = addressBits(family);
    while (true) {
        // The block's host bits: no more than the alignment of low allows, nor the range.
        int hostBits = 0;
        while (hostBits < bits && (low & lowOnes(hostBits + 1)).isZero() &&
               (high - low) >= lowOnes(hostBits + 1))
            ++hostBits;
        const IpPrefix block{family, low, bits - hostBits};
        if (!visit(block)) return false;
        if (block.lastAddress() == high) return true;
        low = block.lastAddress() + 1;
    }
}

} // namespace pelmora
