#include "core/count_text.h"

namespace pelmora {

std::string countText(U128 count) {
    if (!count.isZero()) return toDecimal(count);
    // 2^128 - 1 ends in 5, so its last digit is the only one to change.
    std::string text = toDecimal(~U128{});
    ++text.back();
    return text;
}

} // namespace pelmora
