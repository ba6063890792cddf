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

} // namespace pelmora::msg
