/*
 * Each constant is a MessageText, a pair of C strings that becomes a Message either directly or
 * through fillMessage. A pattern without placeholders converts as it is. A pattern filled with
 * fewer values than it has placeholders keeps the unfilled ones literally. When a value is itself
 * a Message, its Chinese goes into the Chinese pattern and its English into the English one.
 */
#pragma once
// The program's own message texts, shared by every front end (UTF-8), each in Chinese, which
// the windows show, and in English, which the command line adds in brackets for a user who
// does not read Chinese. "%1", "%2"... stand for the values fillMessage puts in.

#include "core/message_format.h"

namespace pelmora::msg {

inline constexpr MessageText kEnterIp{"请输入IP地址", "enter an IP address"};
inline constexpr MessageText kIllegalIp{"输入的IP不合法！", "the IP address is not valid"};
inline constexpr MessageText kClassD{"D类IP不支持划分子网!",
                                     "class D addresses cannot be subnetted"};
inline constexpr MessageText kClassE{"E类IP不支持划分子网!",
                                     "class E addresses cannot be subnetted"};
inline constexpr MessageText kNoOctet{"请输入合法IP！", "enter a valid IP address"};
inline constexpr MessageText kTooMany{
    "输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！",
    "too many subnets: no host would be left in each; enter fewer subnets"};
inline constexpr MessageText kCountAboveZero{"请输入大于0的子网数！",
                                             "enter a subnet count above 0"};
inline constexpr MessageText kSplitTargetForm{
    "请输入子网个数（如 300）或目标前缀长度（如 /26）！",
    "enter a number of subnets (as in 300) or a target prefix length (as in /26)"};
// %1 and %2 are the shortest and longest lengths allowed, given as bare numbers because the
// pattern already writes the slash.
inline constexpr MessageText kSplitLengthRange{"目标前缀长度须在 /%1 到 /%2 之间！",
                                               "the target prefix length must be /%1 to /%2"};
inline constexpr MessageText kNonStandardMask{"非标准子网掩码", "not a standard subnet mask"};
inline constexpr MessageText kIncomplete{"请输入完整", "fill in every box"};
inline constexpr MessageText kNoSubnetBits{
    "此IP与此掩码无网络位，即没有划分子网！",
    "this mask has no subnet bits for this address: it is not subnetted"};
inline constexpr MessageText kListQuestion{
    "子网掩码等信息已经算出，列出所有子网需要较长时间，是否继续？",
    "the mask and the rest are worked out; listing every subnet takes a while: go on?"};
inline constexpr MessageText kErrorTitle{"错误！", "error"};
// The number converter's two size limits: 999999999 either way.
inline constexpr MessageText kDecimalTooLong{"十进制最大支持到999999999，请重新输入!",
                                             "decimal numbers go up to 999999999"};
inline constexpr MessageText kBinaryTooLong{
    "二进制最大支持到111011100110101100100111111111，请重新输入!",
    "binary numbers go up to 111011100110101100100111111111"};

// Classless planning.
inline constexpr MessageText kEnterPrefix{
    "请输入网络前缀，如 10.20.0.0/16 或 2001:db8::/40！",
    "enter a network prefix, as in 10.20.0.0/16 or 2001:db8::/40"};
inline constexpr MessageText kIllegalPrefix{"输入的网络前缀不合法！",
                                            "the network prefix is not valid"};
inline constexpr MessageText kHostBitsSet{"网络前缀的主机位不为0，应为 %1！",
                                          "the prefix has host bits set; the network is %1"};
// %1 is the prefix being split and %2 the largest number of subnets it can hold.
inline constexpr MessageText kTooManySplits{
    "输入的子网数过多！%1 最多可划分 %2 个子网，请重新输入子网数！",
    "too many subnets: %1 holds at most %2; enter fewer subnets"};
inline constexpr MessageText kVlsmNeedsIpv4{"按主机数分配只支持IPv4网络！",
                                            "subnets by hosts are for IPv4 networks only"};
inline constexpr MessageText kNoNeeds{"请输入至少一个子网的主机数！",
                                      "enter the hosts of at least one subnet"};
// The limit is written into both texts, so changing the number of subnets allowed means changing
// both languages here as well.
inline constexpr MessageText kTooManyNeeds{"子网最多65536个，请减少子网数！",
                                           "at most 65536 subnets; enter fewer"};
// %1 names the subnet, for example kLineNamed or kDefaultSubnetName filled in, so each language
// gets its own name.
inline constexpr MessageText kHostsAboveZero{"%1：请输入大于0的主机数！",
                                             "%1: enter a host count above 0"};
inline constexpr MessageText kNeedTooLarge{"%1：主机数过多，IPv4网络容纳不下！",
                                           "%1: more hosts than any IPv4 network holds"};
// Five values: the total addresses needed, the network, its size, the list of subnets that do not
// fit, and a closing sentence in %5.
inline constexpr MessageText kNeedsDoNotFit{
    "地址不足！这些子网共需 %1 个地址，%2 只有 %3 个。以下子网无法分配：%4。%5",
    "not enough addresses: the subnets need %1 addresses, %2 has %3. These do not fit: %4. %5"};
inline constexpr MessageText kLargestFreeBlock{"此时最大的空闲块为 %1。",
                                               "The largest free block then was %1."};
inline constexpr MessageText kNoFreeBlock{"此时已无空闲地址。", "No address was free then."};
// One entry of that list: the subnet's name, its host count and the prefix length it would need.
inline constexpr MessageText kUnfitNeed{"%1（%2台主机，需要 /%3）", "%1 (%2 hosts, needs a /%3)"};
// Shortens a long list: %1 holds the entries shown and %2 the count of all the subnets that did
// not fit.
inline constexpr MessageText kUnfitMore{"%1等%2个子网", "%1 and more, %2 subnets in all"};
// Between the items of a list in a message.
inline constexpr MessageText kListSeparator{"、", ", "};
inline constexpr MessageText kLineNamed{"第%1行", "line %1"};
inline constexpr MessageText kDefaultSubnetName{"子网%1", "subnet %1"};
// A refusal of one line of a list, or of one word typed, named with it.
inline constexpr MessageText kLineRefusal{"第%1行：%2", "line %1: %2"};
// %1 is the word as typed, the same text in both languages.
inline constexpr MessageText kWordRefusal{"%1：%2", "%1: %2"};
// %1 and %2 are the first and last address, in that order.
inline constexpr MessageText kRangeBackwards{"起始地址 %1 大于结束地址 %2！",
                                             "the first address %1 is past the last address %2"};
inline constexpr MessageText kRangeFamilies{
    "起始地址与结束地址须同为IPv4或同为IPv6！",
    "the first and last address must be both IPv4 or both IPv6"};

} // namespace pelmora::msg
