/*
 * Runs the mask command. maskOperands sorts the operands into a decimal, binary or bit-count
 * request. prefixOf turns that request into a prefix length through the mask table, and prefixMask
 * gives back the octets printed in all three forms. An octet that is not a number, is over 255, or
 * leaves the mask non-contiguous ends in the same non-standard refusal, because prefixFromMask
 * finds no row for it.
 */
#include "cli/mask_command.h"

#include "cli/answers.h"
#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/operands.h"
#include "cli/output.h"

#include "core/address_class.h"
#include "core/bit_strings.h"
#include "core/decimal_text.h"
#include "core/forms/mask_conversion.h"
#include "core/messages.h"

#include <optional>
#include <string>

namespace pelmora::cli {

namespace {

// Any value past 255 is no octet and matches no row of the mask table.
int decimalOctet(const std::string& text) {
    // An empty octet reads as 0, just as fromBinaryDigits gives 0 for "" in the binary form.
    if (text.empty()) return 0;
    const auto value = readDecimal(text);
    // Non-digit text and values over 255 both become 256, so prefixFromMask refuses them instead
    // of truncating them into a valid octet.
    return value && *value <= 255 ? static_cast<int>(*value) : 256;
}

int binaryOctet(const std::string& text) {
    const auto value = fromBinaryDigits(text); // "" reads as 0
    return value && *value <= 255 ? static_cast<int>(*value) : 256;
}

std::optional<int> prefixOf(const MaskRequest& request) {
    const auto& o = request.octets;
    switch (request.form) {
    case MaskForm::Decimal:
        return prefixFromMask(decimalOctet(o[0]), decimalOctet(o[1]), decimalOctet(o[2]),
                              decimalOctet(o[3]));
    case MaskForm::Binary:
        return prefixFromMask(binaryOctet(o[0]), binaryOctet(o[1]), binaryOctet(o[2]),
                              binaryOctet(o[3]));
    case MaskForm::Count: {
        // The table has rows 1 to 32 only: 0 bits is the non-standard 0.0.0.0.
        const auto bits = readDecimal(request.count);
        // Example: "24" gives 24, while "0" and "33" both give nullopt and the non-standard
        // refusal.
        if (bits && *bits >= 1 && *bits <= 32) return static_cast<int>(*bits);
        return std::nullopt;
    }
    case MaskForm::Empty:
        break;
    }
    return std::nullopt;
}

std::string decimalForm(const MaskOctets& mask) {
    std::string text;
    for (const auto octet : mask) {
        if (!text.empty()) text += '.';
        text += std::to_string(octet);
    }
    return text;
}

std::string binaryForm(const MaskOctets& mask) {
    std::string text;
    for (const auto octet : mask) {
        if (!text.empty()) text += '.';
        // Padding keeps every octet eight digits wide: 224 gives 11100000, and 0 gives 00000000.
        const std::string bits = toBinaryDigits(std::int32_t{octet}); // "" for 0
        text += std::string(8 - bits.size(), '0') + bits;
    }
    return text;
}

} // namespace

int runMask(const Invocation& call, Output& out) {
    const bool json = call.options.json;
    const auto parsed = maskOperands(call.operands);
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return usageError(out, json, "mask", error->message);
    const auto& request = std::get<MaskRequest>(parsed);
    // An empty request gets a refusal of its own before any lookup, rather than the
    // non-standard-mask one.
    if (request.form == MaskForm::Empty) return refuse(out, json, "mask", msg::kEnterMaskBits);

    const auto prefix = prefixOf(request);
    if (!prefix) return refuse(out, json, "mask", msg::kNonStandardMask);

    const MaskOctets mask = prefixMask(*prefix);
    // The JSON answer names the three forms as separate members, with bits as a JSON number.
    if (json) {
        out.put(JsonObject()
                    .add("command", "mask")
                    .add("decimal", decimalForm(mask))
                    .add("binary", binaryForm(mask))
                    .add("bits", *prefix)
                    .str());
        out.put("\n");
    } else {
        // The converter window's own row captions.
        out.line("十进制子网掩码：" + decimalForm(mask));
        out.line("二进制子网掩码：" + binaryForm(mask));
        out.line("子网掩码1的位数：" + std::to_string(*prefix));
    }
    return kExitOk;
}

} // namespace pelmora::cli
