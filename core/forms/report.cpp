/*
 * Builds the planner's result report. reportFieldsOf copies a plan's figures into caption texts.
 * reportFigureLines joins them into lines, padding the subnet count to a print zone before its
 * note. writeReport streams the banner and figures, the subnet list in reused pieces and the
 * closing dashes to a sink. reportText gathers the same pieces into one string.
 */
#include "core/forms/report.h"

#include "core/branding.h"
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"

#include <algorithm>

namespace pelmora {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kEmDash = "—"; // U+2014
// The width of a print zone in display columns, as displayColumns counts them.
constexpr std::size_t kPrintZone = 14;
constexpr const char* kNoMinusTwoNote = "（本程序在计算子网时不减2，即启用子网位全0和全1）";
constexpr const char* kListHeading = "以下是所有子网:";

// 65,536 lines of at most "255.255.255.255\r\n": a little over a megabyte per piece.
constexpr std::uint32_t kLinesPerPiece = 65536;

std::string dashes(std::size_t count) {
    std::string line;
    for (std::size_t i = 0; i < count; ++i)
        line += kEmDash;
    return line;
}

void addLine(std::string& text, std::string_view line) {
    text += line;
    text += kLineEnd;
}

// Lines 1 to 18: banner, figures and the list's heading.
std::string reportHead(const ReportFields& fields) {
    const std::string long_ = dashes(32);
    const std::string short_ = dashes(8);
    std::string head;
    addLine(head, long_);
    addLine(head, long_);
    addLine(head, std::string(brand::kNameAndVersion) + "  更多作品请访问" + brand::kWebAddress);
    addLine(head, long_);
    addLine(head, long_);
    for (const std::string& line : reportFigureLines(fields))
        addLine(head, line);
    addLine(head, long_);
    addLine(head, short_);
    addLine(head, short_);
    addLine(head, kListHeading);
    addLine(head, short_);
    return head;
}

} // namespace

ReportFields reportFieldsOf(const SubnetPlan& plan) {
    ReportFields fields;
    fields.address = plan.address;
    fields.classLetter = plan.classLetter;
    fields.count = plan.wantedText;
    fields.mask = plan.subnetMask;
    // maskHosts and hostsPerSubnet both show plan.hostsPerSubnet.
    fields.maskHosts = std::to_string(plan.hostsPerSubnet);
    fields.subnetBits = std::to_string(plan.subnetBits);
    fields.subnetCount = std::to_string(plan.subnetCount);
    fields.hostBits = std::to_string(plan.hostBits);
    fields.hostsPerSubnet = std::to_string(plan.hostsPerSubnet);
    return fields;
}

std::size_t displayColumns(std::string_view utf8) {
    std::size_t columns = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing, so "是" (three UTF-8 bytes) counts two columns and "a"
        // counts one.
        if (byte < 0x80)
            columns += 1;
        else if ((byte & 0xC0) != 0x80)
            columns += 2; // the lead byte of a wider character
    }
    return columns;
}

std::size_t printZonePadding(std::size_t column) {
    // Example: an item ending at column 20 gets 14 - 6 = 8 spaces and reaches 28; one ending at 28
    // gets a whole 14.
    return kPrintZone - column % kPrintZone;
}

std::vector<std::string> reportFigureLines(const ReportFields& f) {
    std::string subnets = f.subnetCountCaption + f.subnetCount;
    // Only the actual-subnets line is padded, so its note starts at the next print zone.
    subnets.append(printZonePadding(displayColumns(subnets)), ' ');
    subnets += kNoMinusTwoNote;
    return {
        f.address + f.addressIs + f.classLetter + f.classSuffix,
        f.countCaption + f.count,
        f.maskCaption + f.mask,
        f.maskHostsCaption + f.maskHosts,
        f.subnetBitsCaption + f.subnetBits,
        std::move(subnets),
        f.hostBitsCaption + f.hostBits,
        f.hostsPerSubnetCaption + f.hostsPerSubnet,
    };
}

bool writeReport(const ReportFields& fields, const SubnetListing& list, const ReportSink& sink) {
    if (!sink(reportHead(fields))) return false;
    if (!list.empty()) {
        // The list is not empty, so perPiece is at least 1 and the loop advances. maxBytes ignores
        // which lines it is asked about, so the first piece's size bounds every later piece in the
        // one buffer.
        const std::uint32_t perPiece = std::min(kLinesPerPiece, list.lineCount());
        std::string piece(list.maxBytes(0, perPiece), '\0');
        for (std::uint32_t first = 0; first < list.lineCount(); first += perPiece) {
            // The last piece may be shorter: 100,000 lines go out as 65,536 and 34,464.
            const std::uint32_t count = std::min(perPiece, list.lineCount() - first);
            const char* end = list.write(piece.data(), first, count);
            if (!sink(std::string_view(piece.data(), static_cast<std::size_t>(end - piece.data()))))
                return false;
        }
    }
    // The list is printed as one item, so its own last CR LF is followed by another: an empty
    // line after the last subnet, or the only line of an empty list.
    std::string tail(kLineEnd);
    addLine(tail, dashes(8));
    return sink(tail);
}

std::string reportText(const ReportFields& fields, const SubnetListing& list) {
    std::string text;
    // This sink never refuses, so the result is always the whole report.
    writeReport(fields, list, [&text](std::string_view piece) {
        text += piece;
        return true;
    });
    return text;
}

} // namespace pelmora
