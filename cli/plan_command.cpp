/*
 * Runs the plan and analyse commands. Both parse their operands, then share planAndWrite, which
 * calls planSubnets and writes the plan's figures and, unless told not to, its subnets, as report
 * text or one JSON document. analyse first has analyseSubnettedAddress turn the eight address and
 * mask boxes into a subnet count, then plans with the first three octets and also names the subnet
 * holding the typed fourth octet. Usage errors and refusals go out through usageError and refuse,
 * which give the exit status.
 */
#include "cli/plan_command.h"

#include "cli/answers.h"
#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/list_output.h"
#include "cli/operands.h"
#include "cli/output.h"

#include "core/decimal_text.h"
#include "core/forms/report.h"
#include "core/forms/subnet_analysis.h"
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"
#include "core/ip_prefix.h"
#include "core/subnet_of_address.h"

#include <array>
#include <optional>
#include <string>

namespace pelmora::cli {

namespace {

const char* inputName(PlanInput input) {
    switch (input) {
    case PlanInput::FirstOctet:
        return "first";
    case PlanInput::SecondOctet:
        return "second";
    case PlanInput::ThirdOctet:
        return "third";
    case PlanInput::Count:
        return "count";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

const char* boxName(int box) {
    static const char* const names[] = {"address1", "address2", "address3", "address4",
                                        "mask1",    "mask2",    "mask3",    "mask4"};
    // Maps a box index from the analysis to its field name, address1 to mask4; any other index
    // gives an empty name.
    return box >= 0 && box < 8 ? names[box] : "";
}

// What follows a plan's figures: nothing, every network address, or every subnet's details.
enum class Subnets { None, List, Details };

Subnets subnetsAsked(const Options& options) {
    // noList wins over details.
    if (options.noList) return Subnets::None;
    return options.details ? Subnets::Details : Subnets::List;
}

// The typed octets in normal form: a C resolver would read "010" as octal 8.
std::array<std::string, 3> normalOctets(const SubnetPlan& plan) {
    std::array<std::string, 3> octets;
    for (std::size_t i = 0; i < octets.size(); ++i)
        octets[i] = std::to_string(readDecimal(plan.octets[i]).value_or(0));
    return octets;
}

void writePlanText(Output& out, const SubnetPlan& plan, Subnets subnets,
                   const std::optional<SubnetOfAddress>& addressSubnet) {
    for (const std::string& line : reportFigureLines(reportFieldsOf(plan)))
        out.line(line);
    if (addressSubnet) out.line(subnetOfAddressText(*addressSubnet));
    if (subnets == Subnets::None) return;
    out.line(""); // figures above, one subnet per line below
    if (subnets == Subnets::List)
        writeListText(out, SubnetListing(plan));
    else
        writeDetailsText(out, SubnetListing(plan));
}

std::string addressSubnetJson(const SubnetOfAddress& subnet) {
    const auto dotted = [](std::uint32_t value) {
        // Each 32-bit value is written as a dotted IPv4 address, e.g. 3232235777 as 192.168.1.1.
        return formatAddress(IpFamily::V4, U128{value});
    };
    return JsonObject()
        .add("address", dotted(subnet.address))
        .add("number", static_cast<std::int64_t>(subnet.number))
        .add("network", dotted(subnet.network) + "/" + std::to_string(subnet.length))
        .add("firstHost", dotted(subnet.firstHost))
        .add("lastHost", dotted(subnet.lastHost))
        .add("broadcast", dotted(subnet.broadcast))
        .str();
}

void writePlanJson(Output& out, std::string_view command, const SubnetPlan& plan, Subnets subnets,
                   const std::optional<SubnetOfAddress>& addressSubnet) {
    // The JSON "address" is built from the normalised octets and .0, beside "typed", which keeps
    // plan.address as entered.
    const auto octets = normalOctets(plan);
    JsonObject figures;
    figures.add("command", command)
        .add("address", octets[0] + "." + octets[1] + "." + octets[2] + ".0")
        .add("typed", plan.address)
        .add("class", plan.classLetter)
        .add("wanted", plan.wantedText)
        .add("mask", plan.subnetMask)
        .add("subnetBits", plan.subnetBits)
        .add("subnetCount", plan.subnetCount)
        .add("hostBits", plan.hostBits)
        .add("hostsPerSubnet", plan.hostsPerSubnet);
    if (addressSubnet) figures.addRaw("addressSubnet", addressSubnetJson(*addressSubnet));
    // Without subnets the document holds the figures alone; otherwise the listing is written
    // inside it under "subnets".
    if (subnets == Subnets::None) return writeJsonDocument(out, figures);
    writeJsonDocument(out, figures, "subnets", [&] {
        // The plain list is built from the normalised octets, class host bits and subnet bits; the
        // details listing is built from the plan itself.
        if (subnets == Subnets::List)
            writeListJson(out, SubnetListing(octets, plan.classHostBits, plan.subnetBits));
        else
            writeDetailsJson(out, SubnetListing(plan));
    });
}

// The planner's part, shared by both commands. countInput names what the count came from;
// fourthOctet, for analyse, completes the address whose subnet is named.
int planAndWrite(const Invocation& call, Output& out, std::string_view command,
                 const PlanRequest& request, std::string_view countInput,
                 const std::optional<std::string>& fourthOctet = std::nullopt) {
    const bool json = call.options.json;
    const PlanOutcome outcome =
        planSubnets(request.first, request.second, request.third, request.count);
    // A refused count is named by countInput, so analyse blames the mask rather than a count
    // nobody typed.
    if (const auto* refusal = std::get_if<PlanRefusal>(&outcome))
        return refuse(out, json, command, refusal->message,
                      refusal->input == PlanInput::Count ? countInput : inputName(refusal->input));
    if (std::holds_alternative<NoPlan>(outcome)) // an empty count never gets this far
        return usageError(out, json, command,
                          Bilingual{"缺少要划分的子网数", "the subnet count is missing"});

    const auto& plan = std::get<SubnetPlan>(outcome);
    // No question before a long list: a script has asked for exactly this.
    const Subnets subnets = subnetsAsked(call.options);
    // Only analyse passes fourthOctet, so only it looks up the subnet of the full address.
    const auto addressSubnet =
        fourthOctet ? subnetOfAddress(plan, *fourthOctet) : std::optional<SubnetOfAddress>();
    if (json)
        writePlanJson(out, command, plan, subnets, addressSubnet);
    else
        writePlanText(out, plan, subnets, addressSubnet);
    return kExitOk;
}

} // namespace

// A shape error in the operands ends the command before the planner runs.
int runPlan(const Invocation& call, Output& out) {
    const auto request = planOperands(call.operands);
    if (const auto* error = std::get_if<UsageError>(&request))
        return usageError(out, call.options.json, "plan", error->message);
    return planAndWrite(call, out, "plan", std::get<PlanRequest>(request), "count");
}

int runAnalyse(const Invocation& call, Output& out) {
    const auto request = analyseOperands(call.operands);
    if (const auto* error = std::get_if<UsageError>(&request))
        return usageError(out, call.options.json, "analyse", error->message);
    const auto& boxes = std::get<AnalyseRequest>(request).boxes;
    const std::string& fourthOctet = std::get<AnalyseRequest>(request).fourthOctet;

    // Each of the eight box strings is assigned in turn to the analysis's own box type.
    AnalysisBoxes views;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        views[i] = boxes[i];
    const auto analysis = analyseSubnettedAddress(views);
    // A refusal names its box, e.g. box 5 as mask2.
    if (const auto* refusal = std::get_if<AnalysisRefusal>(&analysis))
        return refuse(out, call.options.json, "analyse", refusal->message, boxName(refusal->box));

    // The planner takes over with the address as given and the count the mask stands for.
    const PlanRequest plan{boxes[0], boxes[1], boxes[2],
                           std::get<AnalysisCount>(analysis).wantedCount};
    // A count the planner refuses is the mask's doing: /31 and /32 leave no hosts.
    return planAndWrite(call, out, "analyse", plan, "mask", fourthOctet);
}

} // namespace pelmora::cli
