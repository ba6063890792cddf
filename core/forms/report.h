#pragma once
// The result report "子网划分结果.txt": the planner's figures as the window shows them and the
// whole subnet list, as UTF-8 text with CR LF line ends. Encoding it for the system is the
// caller's business.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class SubnetListing;
struct SubnetPlan;

inline constexpr const char* kReportFileName = "子网划分结果.txt";

// The texts of the planner's labels and boxes as they stand, named as the window's members.
// The captions that never change start with their fixed texts.
struct ReportFields {
    std::string address; // the address, e.g. 192.168.1.0
    std::string addressIs = "是";
    std::string classLetter;
    std::string classSuffix = "类IP地址";
    std::string countCaption = "要划分的子网数为：";
    std::string count; // the wanted count as typed
    std::string maskCaption = "划分后的子网掩码为：";
    std::string mask;
    std::string maskHostsCaption = "每网段最多主机数为：";
    std::string maskHosts; // hosts per subnet, beside the mask
    // The space before the colon is the caption's own.
    std::string subnetBitsCaption = "子网位数为 ：";
    std::string subnetBits;
    std::string subnetCountCaption = "实际划分子网数：";
    std::string subnetCount; // the real number of subnets
    std::string hostBitsCaption = "主机位数为：";
    std::string hostBits;
    std::string hostsPerSubnetCaption = "每网段主机最多：";
    std::string hostsPerSubnet;
};

// What a successful plan puts on screen, the count box still holding the count as typed.
ReportFields reportFieldsOf(const SubnetPlan& plan);

// Columns as the report's print zones count them: an ASCII character takes one, any other
// character two, as an ideograph takes two bytes in GBK and two cells on a terminal. So the
// zones line up the same whatever encoding the file is written in.
std::size_t displayColumns(std::string_view utf8);

// Spaces that carry an item ending at column to the start of the next 14-column print zone.
// An item ending exactly on a zone boundary gets a whole zone (14 spaces), never none: the
// next item always stands apart from it.
std::size_t printZonePadding(std::size_t column);

// Lines 6 to 13 of the report (address and class, wanted count, mask, hosts, subnet bits,
// actual subnets with the note on counting, host bits, hosts), without line ends.
std::vector<std::string> reportFigureLines(const ReportFields& fields);

// Receives the report in order, one piece at a time; returning false stops the writing.
using ReportSink = std::function<bool(std::string_view utf8)>;

// Hands the whole report to sink: the heading and figures, then the list in pieces of about
// a megabyte made into one reused buffer, then the closing lines. Even the 4,194,304-line
// list never stands in memory whole. False when the sink stopped it.
bool writeReport(const ReportFields& fields, const SubnetListing& list, const ReportSink& sink);

// The whole report in one string, for small lists.
std::string reportText(const ReportFields& fields, const SubnetListing& list);

} // namespace pelmora
