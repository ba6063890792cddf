/*
 * Runs the info command. It joins one or two operands into one text (an address with /length, or
 * an address and a mask), has addressInfo describe it, and writes the answer either as caption and
 * value lines or as one JSON object. Wrong operand counts go through usageError, while refusals
 * from addressInfo go through refuse under the "address" key.
 */
#include "cli/info_command.h"

#include "cli/answers.h"
#include "cli/arguments.h"
#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/output.h"
#include "cli/prefix_operands.h"

#include "core/address_info.h"

#include <string>

namespace pelmora::cli {

namespace {

constexpr std::string_view kCommand = "info";

// Builds the JSON answer in a fixed member order. The mask, wildcard, broadcast and class members
// appear only for IPv4, and expanded appears only for IPv6. Counts go in raw through
// countToDecimal, so they are JSON numbers not held to the int64 range of add's number overload.
void writeJson(Output& out, const AddressInfo& info) {
    const bool v4 = info.address.family == IpFamily::V4;
    const IpPrefix& net = info.network;
    const PrefixSpan span = spanOf(net);
    const auto address = [&](U128 value) { return formatAddress(net.family, value); };
    JsonObject document;
    document.add("command", kCommand)
        .add("family", v4 ? "IPv4" : "IPv6")
        .add("address", formatAddress(info.address));
    if (!v4) document.add("expanded", expandedIpv6(info.address.value));
    document.add("network", formatPrefix(net)).add("prefixLength", net.length);
    if (v4) {
        document.add("mask", address(U128{ipv4Mask(net.length)}))
            .add("wildcard", address(lowOnes(net.hostBits())));
        // A prefix without a broadcast address gets JSON null, so the broadcast key is present in
        // every IPv4 answer.
        if (span.broadcast)
            document.add("broadcast", address(*span.broadcast));
        else
            document.addRaw("broadcast", "null");
    }
    document.add("firstHost", address(span.firstHost))
        .add("lastHost", address(span.lastHost))
        .addRaw("addresses", countToDecimal(net.addressCount()))
        .addRaw("usableHosts", countToDecimal(usableHosts(net)));
    if (v4) document.add("class", info.classLetter);
    document.add("kind", kindKey(info.kind)).add("kindText", kindText(info.kind));
    writeJsonDocument(out, document);
}

} // namespace

int runInfo(const Invocation& call, Output& out) {
    const bool json = call.options.json;
    const auto& operands = call.operands;
    if (operands.empty() || operands.size() > 2)
        return usageError(out, json, kCommand,
                          {"用法：pelmora-cli info 地址[/前缀长度]，如 192.168.1.77/27",
                           "usage: pelmora-cli info ADDRESS[/LENGTH], as in 192.168.1.77/27"});
    // The allowed operand count is 2 when the first operand has no '/', which leaves room for a
    // separate mask. It is 1 when the length is already written after a '/'.
    if (const auto extra =
            extraOperand(operands, operands[0].find('/') == std::string::npos ? 2 : 1))
        return usageError(out, json, kCommand, extra->message);
    // Two operands are joined with one space into the "ADDRESS MASK" form that addressInfo reads.
    const std::string text = operands.size() == 2 ? operands[0] + " " + operands[1] : operands[0];
    const auto info = addressInfo(text);
    if (const auto* refusal = std::get_if<InfoRefusal>(&info))
        return refuse(out, json, kCommand, refusal->message, "address");
    if (json) {
        writeJson(out, std::get<AddressInfo>(info));
        return kExitOk;
    }
    for (const auto& [caption, value] : infoFigures(std::get<AddressInfo>(info)))
        out.line(caption + "：" + value);
    return kExitOk;
}

} // namespace pelmora::cli
