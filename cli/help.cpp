#include "cli/help.h"

#include "cli/user_language.h"

namespace pelmora::cli {

namespace {

constexpr std::string_view kChinese = R"(pelmora-cli — Pelmora 子网规划的命令行版

用法：
  pelmora-cli plan 192.168.1 6         按地址前三段（也可写 192 168 1）和子网数规划子网
  pelmora-cli analyse 192.168.1.77/27  分析已被划分子网的IP，再规划其子网
                                       （掩码也可写 /255.255.255.224，或作为第二个参数）
  pelmora-cli mask 255.255.255.224     子网掩码转换：十进制、二进制或掩码1的位数
  pelmora-cli bin 999999999            十进制转二进制（最多9位）
  pelmora-cli dec 101                  二进制转十进制（最多30位，不超过999999999）
  pelmora-cli split 10.20.0.0/16 300   把 IPv4 或 IPv6 前缀等分为至少300个子网
  pelmora-cli vlsm 192.168.8.0/22 销售=120 60   按主机数分配 IPv4 子网（VLSM）
      --needs 文件：“名称,主机数”CSV 或制表符分隔的行，- 为标准输入；
      --p2p31：恰好2台主机的子网用 /31；--csv：split 与 vlsm 输出 CSV

选项（可写在任何位置）：
  -j, --json     输出一个 JSON 文档；地址为标准写法，输入原样见 "typed"
  --no-list      只输出计算结果，不列出子网
  --details      每个子网一行：网络地址、首个主机、末个主机、广播地址，以制表符分隔
  --crlf         每行以 CR LF 结束（默认 LF）
  -h, --help     显示本帮助；--help=en 显示英文帮助
  -V, --version  显示版本

plan 与 analyse 先输出保存的结果文件中的计算结果，再列出全部子网。输出为 UTF-8。
退出码：0 成功；1 输入被拒绝（提示在标准错误上）；2 命令行有误；3 结果无法写出
)";

constexpr std::string_view kEnglish =
    R"(pelmora-cli — the command-line side of the Pelmora subnet planner

Usage:
  pelmora-cli plan 192.168.1 6         plan subnets from three octets (or 192 168 1), a count
  pelmora-cli analyse 192.168.1.77/27  analyse a subnetted address, then plan it
                                       (mask also /255.255.255.224, or as a second word)
  pelmora-cli mask 255.255.255.224     convert a mask: dotted decimal, binary or bit count
  pelmora-cli bin 999999999            decimal to binary (at most 9 digits)
  pelmora-cli dec 101                  binary to decimal (at most 30 digits, up to 999999999)
  pelmora-cli split 2001:db8::/32 300  an IPv4 or IPv6 prefix in at least 300 equal subnets
  pelmora-cli vlsm 10.0.0.0/22 a=120 60  subnets by hosts (--p2p31, --needs FILE|-, --csv)

Options (anywhere on the line):
  -j, --json     one JSON document; addresses in normal form, as typed under "typed"
  --no-list      the figures of a plan only, without its subnets
  --details      one line per subnet: network, first host, last host, broadcast (tabs)
  --crlf         end lines with CR LF (LF by default)
  -h, --help     show this help; --help=zh shows it in Chinese
  -V, --version  show the version

plan and analyse print the figures of the saved report, then every subnet. Output is UTF-8.
Exit status: 0 success; 1 input refused (reason on standard error); 2 wrong command line;
3 the output could not be written
)";

} // namespace

std::string_view helpText(HelpLanguage language) {
    if (language == HelpLanguage::User)
        language = userSpeaksChinese() ? HelpLanguage::Chinese : HelpLanguage::English;
    return language == HelpLanguage::Chinese ? kChinese : kEnglish;
}

} // namespace pelmora::cli
