/*
 * Answers split. It reads a prefix (one word, or an address and mask) and a subnet count in
 * digits, and has core split the prefix. It then writes the figures and, unless noList is set,
 * each subnet as text lines, a JSON array or CSV rows. Subnets go out in chunks written straight
 * into space reserved in the output buffer, so a split with more subnets than memory could hold
 * streams until it ends or the output fails.
 */
#include "cli/split_command.h"

#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/prefix_operands.h"

#include "core/planner_texts.h"
#include "core/prefix_split.h"

#include <algorithm>
#include <string>

namespace pelmora::cli {

namespace {

constexpr std::string_view kCommand = "split";

// Subnets per chunk: a chunk of lines, each at most bytesPerLine, fits the output buffer.
std::uint64_t runLength(std::size_t bytesPerLine) {
    // The chunk holds as many worst-case lines as the buffer can take, but never more than 4096
    // subnets.
    return std::min<std::uint64_t>(4096, Output::capacity() / bytesPerLine);
}

// Calls writeRun(first, count) for runs of subnets from the first to the last, in order,
// until the output fails. Counts are 128-bit: a split of ::/0 may have 2^128 subnets.
template <typename WriteRun>
void forEachRun(const PrefixSplit& split, std::uint64_t perRun, const Output& out,
                WriteRun writeRun) {
    // When subnetCount is 2^128 it wraps to 0, and 0 − 1 wraps back to the highest index, so last
    // is still the index of the final subnet.
    const U128 last = split.subnetCount() - 1; // 2^128 subnets: the count reads 0
    for (U128 first = 0; !out.failed(); first += perRun) {
        const U128 left = last - first; // subnets after first
        // The chunk is final when fewer than perRun subnets remain after first, which also makes
        // left.low + 1 exact. For example, with 5000 subnets and perRun 4096, the first chunk
        // writes 4096, then first becomes 4096, left is 903, and the final chunk writes 904.
        const bool final = left < U128{perRun};
        writeRun(first, final ? left.low + 1 : perRun);
        if (final) return;
    }
}

void writeLinesText(Output& out, const PrefixSplit& split) {
    const LineEnd lineEnd = out.crlf() ? LineEnd::CrLf : LineEnd::Lf;
    forEachRun(split, runLength(split.maxBytes(1)), out, [&](U128 first, std::uint64_t count) {
        // Reserves the worst case for count lines, then commits only up to where the write ended.
        out.commit(split.write(out.reserve(split.maxBytes(count)), first, count, lineEnd));
    });
}

void writeLinesJson(Output& out, const PrefixSplit& split) {
    // Prefixes are digits, hex letters, dots, colons and a slash: nothing to escape.
    out.put("[");
    forEachRun(split, runLength(split.maxBytes(1) + 3), out, [&](U128 first, std::uint64_t count) {
        // Each subnet adds at most three bytes beyond its text: a comma and two quotes.
        char* to = out.reserve(split.maxBytes(count) + 3 * count);
        for (std::uint64_t i = 0; i < count; ++i) {
            // A comma goes before every subnet except the first of the whole array, not the first
            // of each chunk.
            if (!(first.isZero() && i == 0)) *to++ = ',';
            *to++ = '"';
            to = writePrefix(to, split.subnet(first + i));
            *to++ = '"';
        }
        out.commit(to);
    });
    out.put("]");
}

void writeCsv(Output& out, const PrefixSplit& split) {
    out.put(splitCsvHeader(split.family()));
    forEachRun(split, runLength(splitCsvMaxBytes(1)), out, [&](U128 first, std::uint64_t count) {
        out.commit(writeSplitCsvRows(split, out.reserve(splitCsvMaxBytes(count)), first, count));
    });
}

void writeText(Output& out, const PrefixSplit& split, bool withList) {
    for (const auto& [caption, value] : splitFigures(split))
        out.line(caption + "：" + value);
    if (!withList) return;
    out.line(""); // figures above, one subnet per line below
    writeLinesText(out, split);
}

void writeJson(Output& out, const PrefixSplit& split, std::string_view wanted, bool withList) {
    // All subnets share one length, so subnet 0's address count holds for each of them.
    const IpPrefix sample = split.subnet(0);
    JsonObject figures;
    figures.add("command", kCommand)
        .add("prefix", formatPrefix(split.parent()))
        .add("wanted", wanted)
        .add("newLength", split.newLength());
    if (split.family() == IpFamily::V4)
        figures.add("mask", formatAddress(IpFamily::V4, split.ipv4Mask()));
    // Counts may pass 2^64: written as JSON numbers of any length.
    figures.addRaw("addressesPerSubnet", countToDecimal(sample.addressCount()));
    if (split.family() == IpFamily::V4)
        figures.addRaw("usableHostsPerSubnet", toDecimal(split.usableHostsPerSubnet()));
    figures.addRaw("subnetCount", countToDecimal(split.subnetCount()));
    // Without the list, the figures alone make the document; with it, the subnets stream into an
    // array under "subnets".
    if (!withList) return writeJsonDocument(out, figures);
    writeJsonDocument(out, figures, "subnets", [&] { writeLinesJson(out, split); });
}

} // namespace

int runSplit(const Invocation& call, Output& out) {
    const Options& options = call.options;
    const bool json = options.json;
    const auto usage = [&](const Bilingual& message) {
        return usageError(out, json, kCommand, message);
    };
    // "10.20.0.0/16 300", or with the mask apart: "10.20.0.0 255.255.0.0 300".
    const auto& operands = call.operands;
    if (operands.empty())
        return usage({"用法：pelmora-cli split 前缀 子网数，如 10.20.0.0/16 300",
                      "usage: pelmora-cli split PREFIX COUNT, as in 10.20.0.0/16 300"});
    const auto prefixWords = prefixOperands(operands);
    if (const auto* error = std::get_if<UsageError>(&prefixWords)) return usage(error->message);
    const auto& [prefixText, words] = std::get<PrefixOperands>(prefixWords);
    if (operands.size() == words || operands[words].empty())
        return usage({"缺少要划分的子网数", "the subnet count is missing"});
    if (const auto extra = extraOperand(operands, words + 1)) return usage(extra->message);
    const std::string& wanted = operands[words];
    // Only the digits are checked here; whether the prefix can hold that many subnets is for
    // splitPrefix, whose refusal names "count".
    if (wanted.find_first_not_of("0123456789") != std::string::npos)
        return usage({"子网数只能是数字", "the subnet count is written in digits"});

    const auto prefix = parseIpPrefix(prefixText);
    if (const auto* refusal = std::get_if<PrefixRefusal>(&prefix))
        return refuse(out, json, kCommand, refusal->message, "prefix");
    const auto split = splitPrefix(std::get<IpPrefix>(prefix), wanted);
    if (const auto* refusal = std::get_if<SplitRefusal>(&split))
        return refuse(out, json, kCommand, refusal->message, "count");

    const auto& result = std::get<PrefixSplit>(split);
    // --json wins over --csv, and CSV always lists the subnets, whatever noList says.
    if (json)
        writeJson(out, result, wanted, !options.noList);
    else if (options.csv)
        writeCsv(out, result);
    else
        writeText(out, result, !options.noList);
    return kExitOk;
}

} // namespace pelmora::cli
