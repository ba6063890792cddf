/*
 * Thin wrappers over the UTF-8 and JSON checks, and a byte scan for characters that could steer a
 * terminal.
 */
#include "fuzz/output_checks.h"

#include "fuzz/fuzz_support.h"
#include "fuzz/json_check.h"

namespace pelmora::fuzz {

bool outputIsValidUtf8(std::string_view text) {
    return isValidUtf8(text);
}

bool outputIsOneJsonDocument(std::string_view text) {
    return isOneJsonDocument(text);
}

bool outputHasNoControls(std::string_view text, std::string_view allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 || c == 0x7F) && allowed.find(text[i]) == std::string_view::npos)
            return false;
        // C1 controls in UTF-8 are 0xC2 followed by 0x80 to 0x9F; they are refused whatever
        // allowed lists.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

} // namespace pelmora::fuzz
