#pragma once
// The program's own message texts, shared by every front end (UTF-8).

namespace pelmora::msg {

inline constexpr const char* kEnterIp = "请输入IP地址";
inline constexpr const char* kIllegalIp = "输入的IP不合法！";
inline constexpr const char* kClassD = "D类IP不支持划分子网!";
inline constexpr const char* kClassE = "E类IP不支持划分子网!";
inline constexpr const char* kNoOctet = "请输入合法IP！";
inline constexpr const char* kTooMany =
    "输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！";
inline constexpr const char* kCountAboveZero = "请输入大于0的子网数！";
inline constexpr const char* kSplitTargetForm =
    "请输入子网个数（如 300）或目标前缀长度（如 /26）！";
inline constexpr const char* kSplitLengthRange = "目标前缀长度须在 /%1 到 /%2 之间！";
inline constexpr const char* kNonStandardMask = "非标准子网掩码";
inline constexpr const char* kIncomplete = "请输入完整";
inline constexpr const char* kNoSubnetBits = "此IP与此掩码无网络位，即没有划分子网！";
inline constexpr const char* kListQuestion =
    "子网掩码等信息已经算出，列出所有子网需要较长时间，是否继续？";
inline constexpr const char* kErrorTitle = "错误！";
// The number converter's two size limits: 999999999 either way.
inline constexpr const char* kDecimalTooLong = "十进制最大支持到999999999，请重新输入!";
inline constexpr const char* kBinaryTooLong =
    "二进制最大支持到111011100110101100100111111111，请重新输入!";

// Classless planning. "%1", "%2"... stand for the values fillMessage puts in.
inline constexpr const char* kEnterPrefix = "请输入网络前缀，如 10.20.0.0/16 或 2001:db8::/40！";
inline constexpr const char* kIllegalPrefix = "输入的网络前缀不合法！";
inline constexpr const char* kHostBitsSet = "网络前缀的主机位不为0，应为 %1！";
inline constexpr const char* kTooManySplits =
    "输入的子网数过多！%1 最多可划分 %2 个子网，请重新输入子网数！";
inline constexpr const char* kVlsmNeedsIpv4 = "按主机数分配只支持IPv4网络！";
inline constexpr const char* kNoNeeds = "请输入至少一个子网的主机数！";
inline constexpr const char* kTooManyNeeds = "子网最多65536个，请减少子网数！";
inline constexpr const char* kHostsAboveZero = "%1：请输入大于0的主机数！";
inline constexpr const char* kNeedTooLarge = "%1：主机数过多，IPv4网络容纳不下！";
inline constexpr const char* kNeedsDoNotFit =
    "地址不足！这些子网共需 %1 个地址，%2 只有 %3 个。以下子网无法分配：%4。%5";
inline constexpr const char* kLargestFreeBlock = "此时最大的空闲块为 %1。";
inline constexpr const char* kNoFreeBlock = "此时已无空闲地址。";
inline constexpr const char* kUnfitNeed = "%1（%2台主机，需要 /%3）";
inline constexpr const char* kUnfitMore = "%1等%2个子网";
inline constexpr const char* kLineNamed = "第%1行";
inline constexpr const char* kDefaultSubnetName = "子网%1";
// A refusal of one line of a list, or of one word typed, named with it.
inline constexpr const char* kLineRefusal = "第%1行：%2";
inline constexpr const char* kWordRefusal = "%1：%2";
inline constexpr const char* kRangeBackwards = "起始地址 %1 大于结束地址 %2！";
inline constexpr const char* kRangeFamilies = "起始地址与结束地址须同为IPv4或同为IPv6！";

} // namespace pelmora::msg
