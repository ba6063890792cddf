// The result report against the report's layout built line by line here, the print zone of
// line 11, the pieces handed to a sink (and a sink that stops), as two targets. Fields: from
// whatever the planner's labels and boxes hold. Plan: from the fields a plan puts on screen.

#include "fuzz/fuzz_support.h"

#include "core/branding.h"
#include "core/forms/report.h"
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

using namespace pelmora;

namespace {

enum class Part { Fields, Plan };
constexpr Part kPart = Part::FUZZ_PART;

std::string dashes(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "\xE2\x80\x94"; // U+2014
    return text;
}

// Columns of valid UTF-8: one for ASCII, two for any other character.
std::size_t columns(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ++count;
        else if (byte >= 0xC0)
            count += 2;
    }
    return count;
}

// The report with the list's own text in the middle.
std::string expectedReport(const ReportFields& f, const std::string& listText) {
    const std::string crlf = "\r\n";
    const std::string long_ = dashes(32) + crlf;
    const std::string short_ = dashes(8) + crlf;
    std::string subnets = f.subnetCountCaption + f.subnetCount;
    const std::size_t used = columns(subnets) % 14;
    subnets += std::string(14 - used, ' ') + "（本程序在计算子网时不减2，即启用子网位全0和全1）";
    std::string text = long_ + long_ + brand::kNameAndVersion + "  更多作品请访问" +
                       brand::kWebAddress + crlf + long_ + long_;
    for (const std::string& line :
         {f.address + f.addressIs + f.classLetter + f.classSuffix, f.countCaption + f.count,
          f.maskCaption + f.mask, f.maskHostsCaption + f.maskHosts,
          f.subnetBitsCaption + f.subnetBits, subnets, f.hostBitsCaption + f.hostBits,
          f.hostsPerSubnetCaption + f.hostsPerSubnet})
        text += line + crlf;
    text += long_ + short_ + short_ + "以下是所有子网:" + crlf + short_;
    return text + listText + crlf + short_;
}

void checkReport(const ReportFields& fields, const SubnetListing& list, FuzzedDataProvider& in) {
    std::vector<std::string> pieces;
    const bool complete = writeReport(fields, list, [&pieces](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    });
    FUZZ_CHECK(complete);
    // The head, the list in one piece (it is short here), the tail.
    FUZZ_CHECK(pieces.size() == (list.empty() ? 2u : 3u));
    std::string joined;
    for (const auto& piece : pieces)
        joined += piece;
    FUZZ_CHECK(joined == reportText(fields, list));

    const std::vector<std::string> figures = reportFigureLines(fields);
    FUZZ_CHECK(figures.size() == 8);
    const std::string zoned = fields.subnetCountCaption + fields.subnetCount;
    FUZZ_CHECK(figures[5].compare(0, zoned.size(), zoned) == 0);
    const std::size_t padding = printZonePadding(displayColumns(zoned));
    FUZZ_CHECK(padding >= 1 && padding <= 14);
    FUZZ_CHECK((displayColumns(zoned) + padding) % 14 == 0);
    FUZZ_CHECK(figures[5].compare(zoned.size(), padding, std::string(padding, ' ')) == 0);

    bool valid = true;
    for (const std::string* text :
         {&fields.address, &fields.classLetter, &fields.count, &fields.mask, &fields.maskHosts,
          &fields.subnetBits, &fields.subnetCount, &fields.hostBits, &fields.hostsPerSubnet})
        valid = valid && fuzz::isValidUtf8(*text);
    if (valid) {
        FUZZ_CHECK(displayColumns(zoned) == columns(zoned));
        FUZZ_CHECK(joined == expectedReport(fields, list.text()));
    }

    // A sink that refuses a piece gets no further one, and the writing says it stopped.
    const std::size_t stopAt = in.ConsumeIntegralInRange<std::size_t>(0, pieces.size() - 1);
    std::size_t calls = 0;
    const bool stopped = !writeReport(fields, list, [&](std::string_view piece) {
        FUZZ_CHECK(piece == pieces[calls]);
        return calls++ != stopAt;
    });
    FUZZ_CHECK(stopped && calls == stopAt + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    if (kPart == Part::Plan) {
        // A plan's own fields, as the window shows them after it.
        const auto t = fuzz::takeTexts<4>(in);
        const PlanOutcome outcome = planSubnets(t[0], t[1], t[2], t[3]);
        const auto* plan = std::get_if<SubnetPlan>(&outcome);
        if (!plan || plan->subnetBits > 12) return 0;
        const ReportFields f = reportFieldsOf(*plan);
        const ReportFields defaults;
        FUZZ_CHECK(f.address == plan->address && f.classLetter == plan->classLetter);
        FUZZ_CHECK(f.count == plan->wantedText && f.mask == plan->subnetMask);
        FUZZ_CHECK(f.maskHosts == std::to_string(plan->hostsPerSubnet) &&
                   f.hostsPerSubnet == f.maskHosts);
        FUZZ_CHECK(f.subnetBits == std::to_string(plan->subnetBits));
        FUZZ_CHECK(f.subnetCount == std::to_string(plan->subnetCount));
        FUZZ_CHECK(f.hostBits == std::to_string(plan->hostBits));
        FUZZ_CHECK(f.addressIs == defaults.addressIs && f.classSuffix == defaults.classSuffix &&
                   f.countCaption == defaults.countCaption &&
                   f.maskCaption == defaults.maskCaption &&
                   f.maskHostsCaption == defaults.maskHostsCaption &&
                   f.subnetBitsCaption == defaults.subnetBitsCaption &&
                   f.subnetCountCaption == defaults.subnetCountCaption &&
                   f.hostBitsCaption == defaults.hostBitsCaption &&
                   f.hostsPerSubnetCaption == defaults.hostsPerSubnetCaption);
        checkReport(f, SubnetListing(*plan), in);
        return 0;
    }

    // Whatever the boxes hold: after a refused count, or during a listing, they need not
    // come from one plan.
    const auto t = fuzz::takeTexts<12>(in);
    ReportFields f;
    f.address = t[0];
    f.classLetter = t[1];
    f.count = t[2];
    f.mask = t[3];
    f.maskHosts = t[4];
    f.subnetBits = t[5];
    f.subnetCount = t[6];
    f.hostBits = t[7];
    f.hostsPerSubnet = t[8];
    SubnetListing list;
    // Short lists only: the seam between the pieces of a long list has its own unit test,
    // and formatting 2^17 lines would take most of every run.
    if (in.ConsumeBool()) {
        const int classHostBits = 8 * in.ConsumeIntegralInRange(1, 3);
        const int b = in.ConsumeIntegralInRange(0, std::min(classHostBits - 2, 8));
        list = SubnetListing({t[9], t[10], t[11]}, classHostBits, b);
    } // otherwise the list the user declined: empty
    checkReport(f, list, in);
    return 0;
}
