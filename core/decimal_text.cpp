#include "decimal_text.h"

namespace pelmora {

std::optional<std::uint64_t> readDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        if (value >= kSaturatedDecimal / 10) {
            value = kSaturatedDecimal;
            continue;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

} // namespace pelmora
