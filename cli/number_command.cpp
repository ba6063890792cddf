#include "cli/number_command.h"

#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/operands.h"
#include "cli/output.h"

#include "core/forms/number_conversion.h"
#include "core/messages.h"

#include <optional>
#include <string>

namespace pelmora::cli {

namespace {

struct Direction {
    const char* command;
    bool (*tooLarge)(std::string_view);
    MessageText tooLong; // the converter's refusal when tooLarge
    Bilingual notDigits; // what a text of other characters gets
    std::optional<std::string> (*convert)(std::string_view);
    const char* inputKey;  // the operand as typed, a JSON string
    const char* resultKey; // the answer: a JSON string of bits, or a JSON number
    bool resultIsNumber;
};

int run(const Direction& d, const Invocation& call, Output& out) {
    const bool json = call.options.json;
    const auto operand = numberOperand(call.operands);
    if (const auto* error = std::get_if<UsageError>(&operand))
        return usageError(out, json, d.command, error->message);
    const std::string& text = std::get<std::string>(operand);

    // The size comes first, whatever the characters are, as in the converter.
    if (d.tooLarge(text)) return refuse(out, json, d.command, d.tooLong);
    auto result = d.convert(text);
    if (!result) return usageError(out, json, d.command, d.notDigits);
    // The window leaves its box empty for 0; a command's answer is a number.
    if (result->empty()) result->assign(1, '0');

    if (json) {
        JsonObject answer;
        answer.add("command", d.command).add(d.inputKey, text);
        if (d.resultIsNumber)
            answer.addRaw(d.resultKey, *result); // plain decimal digits
        else
            answer.add(d.resultKey, *result);
        out.put(answer.str());
        out.put("\n");
    } else {
        out.line(*result);
    }
    return kExitOk;
}

} // namespace

int runBin(const Invocation& call, Output& out) {
    static const Direction toBinary{"bin",
                                    decimalTooLong,
                                    msg::kDecimalTooLong,
                                    Bilingual{"只能输入十进制数字", "decimal digits only"},
                                    decimalTextToBits,
                                    "decimal",
                                    "binary",
                                    false};
    return run(toBinary, call, out);
}

int runDec(const Invocation& call, Output& out) {
    static const Direction toDecimal{"dec",
                                     binaryTooLarge,
                                     msg::kBinaryTooLong,
                                     Bilingual{"只能输入0和1", "binary digits 0 and 1 only"},
                                     bitsToDecimalText,
                                     "binary",
                                     "decimal",
                                     true};
    return run(toDecimal, call, out);
}

} // namespace pelmora::cli
