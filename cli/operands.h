#pragma once
// The operands of each command, checked for shape only: what they mean is the core's to say.

#include "cli/arguments.h"

#include <array>
#include <string>
#include <variant>
#include <vector>

namespace pelmora::cli {

using Operands = std::vector<std::string>;

// "plan 192 168 1 6", "plan 192.168.1 6" or "plan 192.168.1.0 6".
struct PlanRequest {
    std::string first, second, third, count;
};
std::variant<PlanRequest, UsageError> planOperands(const Operands& operands);

// "analyse 192.168.1.77 255.255.255.224" or "analyse 192.168.1.77/27": the eight boxes of the
// analysis, address octets then mask octets. A part left out is an empty box.
struct AnalyseRequest {
    std::array<std::string, 8> boxes; // the fourth octet is 0: the analysis plans the network
    std::string fourthOctet;          // the address's, as typed
};
std::variant<AnalyseRequest, UsageError> analyseOperands(const Operands& operands);

// "mask 255.255.255.224", "mask 11111111.11111111.11111111.11100000" or "mask 27". Dotted
// parts left out stand for 0, as the converter's empty boxes do.
enum class MaskForm { Empty, Decimal, Binary, Count };
struct MaskRequest {
    MaskForm form = MaskForm::Empty;
    std::array<std::string, 4> octets; // Decimal and Binary
    std::string count;                 // Count
};
std::variant<MaskRequest, UsageError> maskOperands(const Operands& operands);

// The one number of "bin" and "dec", not yet checked.
std::variant<std::string, UsageError> numberOperand(const Operands& operands);

} // namespace pelmora::cli
