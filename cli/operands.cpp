/*
 * Turns the operand words of the plan, analyse, mask, bin and dec commands into request structs,
 * or into a UsageError with a Chinese and an English message. Only shape is checked here: word
 * counts, dots, slashes and digits, while the core judges the values later. splitDots and fillFour
 * cut dotted text into at most four parts, and onlyOf tests a text against a character set.
 */
#include "cli/operands.h"

#include "core/address_text.h"

#include <algorithm>
#include <string_view>

namespace pelmora::cli {

namespace {

// Every dot cuts, so empty parts are kept: "1..2" gives "1", "", "2", and an empty text gives one
// empty part. On the last part dot is npos, and substr clamps that too-large length to the end of
// the text.
std::vector<std::string> splitDots(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        parts.emplace_back(text.substr(start, dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

bool onlyOf(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

constexpr std::string_view kDigits = "0123456789";

UsageError usage(Bilingual message) {
    return UsageError{std::move(message)};
}

// Up to four dotted parts into four boxes; the rest stay empty.
bool fillFour(std::string_view dotted, std::string* boxes) {
    const auto parts = splitDots(dotted);
    // Five or more parts fail and leave the boxes untouched; otherwise only the first parts.size()
    // boxes are assigned.
    if (parts.size() > 4) return false;
    std::copy(parts.begin(), parts.end(), boxes);
    return true;
}

} // namespace

std::variant<PlanRequest, UsageError> planOperands(const Operands& operands) {
    PlanRequest request;
    if (operands.size() == 4) {
        request = {operands[0], operands[1], operands[2], operands[3]};
    } else if (operands.size() == 2) {
        // The fourth octet of a plan is always the network's 0.
        auto parts = splitDots(operands[0]);
        if (parts.size() == 4 && parts[3] == "0") parts.pop_back();
        if (parts.size() != 3)
            return usage(
                Bilingual{"地址应写作 a.b.c 或 a.b.c.0", "write the address as a.b.c or a.b.c.0"});
        request = {parts[0], parts[1], parts[2], operands[1]};
    } else {
        return usage(
            Bilingual{"plan 需要地址和要划分的子网数", "plan takes an address and a subnet count"});
    }
    // With four operands the count is taken as typed, so it may be empty here; its size is left to
    // the planner.
    if (request.count.empty())
        return usage(Bilingual{"缺少要划分的子网数", "the subnet count is missing"});
    if (!onlyOf(request.count, kDigits))
        return usage(Bilingual{"子网数只能是数字", "the subnet count is written in digits"});
    return request;
}

std::variant<AnalyseRequest, UsageError> analyseOperands(const Operands& operands) {
    // The address and the mask: two words, or one word split at a slash or a blank.
    std::string_view address, mask;
    if (operands.size() == 2 && operands[0].find('/') == std::string::npos) {
        address = operands[0];
        mask = operands[1];
    } else if (operands.size() == 1 && operands[0].find_first_of("/ \t") != std::string::npos) {
        const std::string_view word = operands[0];
        const auto split = word.find_first_of("/ \t");
        address = word.substr(0, split);
        mask = word.substr(split + 1);
        mask.remove_prefix(std::min(mask.size(), mask.find_first_not_of(" \t")));
    } else {
        return usage({"analyse 需要地址和掩码", "analyse takes an address and a mask, or "
                                                "address/prefix"});
    }

    AnalyseRequest request;
    // A mask parseMask reads fills boxes 4 to 7; digits it refused are reported as a bad prefix
    // length, and any other text is split raw into the mask boxes for the analysis to judge.
    if (const auto octets = parseMask(mask))
        std::copy(octets->begin(), octets->end(), &request.boxes[4]);
    else if (onlyOf(mask, kDigits))
        return usage(Bilingual{"前缀长度应为 0 到 32", "the prefix length must be 0 to 32"});
    else if (!fillFour(mask, &request.boxes[4])) // the analysis judges what the boxes hold
        return usage(Bilingual{"掩码最多四段", "a mask has at most four octets"});
    if (!fillFour(address, &request.boxes[0]))
        return usage(Bilingual{"IP地址最多四段", "an address has at most four octets"});
    // The analysis plans the network: its fourth octet is always 0, whatever was given.
    request.fourthOctet = std::move(request.boxes[3]);
    request.boxes[3].assign(1, '0');
    return request;
}

std::variant<MaskRequest, UsageError> maskOperands(const Operands& operands) {
    if (operands.size() != 1) return usage(Bilingual{"mask 需要一个掩码", "mask takes one mask"});
    const std::string& text = operands[0];
    MaskRequest request;
    if (text.empty()) return request; // MaskForm::Empty
    if (text.find('.') == std::string::npos) {
        if (!onlyOf(text, kDigits))
            return usage(
                Bilingual{"掩码位数只能由数字组成", "the mask bit count is written in digits"});
        request.form = MaskForm::Count;
        request.count = text;
        return request;
    }
    if (!fillFour(text, request.octets.data()))
        return usage(Bilingual{"掩码最多四段", "a mask has at most four octets"});
    // Binary when the parts hold only 0 and 1 and one of them is longer than any decimal
    // octet: 255.255.255.0 is decimal, 11111111.11111111.11111111.0 binary.
    const auto& o = request.octets;
    const bool bitsOnly =
        std::all_of(o.begin(), o.end(), [](const std::string& s) { return onlyOf(s, "01"); });
    const bool longPart =
        std::any_of(o.begin(), o.end(), [](const std::string& s) { return s.size() > 3; });
    if (bitsOnly && longPart) {
        request.form = MaskForm::Binary;
        return request;
    }
    // Empty parts pass here, as onlyOf accepts an empty text.
    if (!std::all_of(o.begin(), o.end(), [](const std::string& s) { return onlyOf(s, kDigits); }))
        return usage(Bilingual{"掩码只能由数字组成", "a mask is written in digits"});
    request.form = MaskForm::Decimal;
    return request;
}

std::variant<std::string, UsageError> numberOperand(const Operands& operands) {
    // Only the word count and emptiness are checked; the digits are left to the converter.
    if (operands.size() != 1 || operands[0].empty())
        return usage(Bilingual{"需要一个数", "one number is needed"});
    return operands[0];
}

} // namespace pelmora::cli
