#include "cli/help.h"

#include "cli/user_language.h"

namespace pelmora::cli {

namespace {

constexpr std::string_view kChinese = R"(pelmora-cli — Pelmora 子网规划的命令行版

用法：pelmora-cli 命令 参数… [选项]
  192.168.1.77/27             地址的网络、主机范围、类别与类型（私有、组播…）
  info 2001:db8::1/64         同上；也可写“地址 掩码”，或只写地址
  plan 192.168.1 6            按地址前三段（也可写 192 168 1）和子网数规划子网
  analyse 192.168.1.77/27     分析已划分子网的IP并规划，指出地址所在的子网
  split 10.20.0.0/16 300      把 IPv4 或 IPv6 前缀等分为至少300个子网
  vlsm 10.0.0.0/22 销售=120 60  按主机数分配（--p2p31，--needs 文件|-，--csv）
  aggregate [前缀…]           合并为最少的 CIDR 块
  range 10.0.0.5 10.0.0.20    覆盖一段地址的最少 CIDR 块
  exclude 10.0.0.0/8 10.1.0.0/16  从前缀中去掉其后的前缀，余下最少的块
  contains 10.0.0.0/8 10.1.2.3    都在其内时退出码为0，否则为1（-q 不输出）
  mask 255.255.255.224        子网掩码：十进制、二进制或1的位数
  bin 999999999 / dec 101     十进制转二进制（最多9位）/ 二进制转十进制
  aggregate、exclude、contains 不带前缀时从标准输入读取，每行一个，# 起注释。

选项（可写在任何位置）：
  -j, --json     输出一个 JSON 文档；地址为标准写法，输入原样见 "typed"
  --no-list      plan、analyse、split：只输出计算结果，不列出子网
  --details      plan、analyse：每个子网的网络地址、首末主机、广播地址
  --csv          split、vlsm：输出 CSV（以 = + - @ 开头的单元格前加 '）
  --crlf         每行以 CR LF 结束（默认 LF）
  -q, --quiet    contains：只给退出码
  -h, --help     显示本帮助；--help=en 显示英文帮助
  -V, --version  显示版本

输出为 UTF-8，输入的文字中的控制字符会被转义。
退出码：0 成功；1 输入被拒绝（提示在标准错误上），contains 为不在其内；
2 命令行有误；3 结果无法写出
)";

constexpr std::string_view kEnglish =
    R"(pelmora-cli — the command-line side of the Pelmora subnet planner

Usage: pelmora-cli COMMAND OPERANDS... [OPTIONS]
  192.168.1.77/27             an address's network, hosts, class and kind
  info 2001:db8::1/64         the same; also ADDRESS MASK, or an address alone
  plan 192.168.1 6            plan subnets from three octets (or 192 168 1)
  analyse 192.168.1.77/27     plan a subnetted address; names its subnet
  split 10.20.0.0/16 300      an IPv4 or IPv6 prefix in at least 300 subnets
  vlsm 10.0.0.0/22 a=120 60   subnets by hosts (--p2p31, --needs FILE|-, --csv)
  aggregate [PREFIX...]       the fewest CIDR blocks covering them all
  range 10.0.0.5 10.0.0.20    the fewest CIDR blocks covering a range
  exclude 10.0.0.0/8 10.1.0.0/16  what is left without the others
  contains 10.0.0.0/8 10.1.2.3    exit 0 when all are inside, 1 when not
  mask 255.255.255.224        convert a mask: dotted decimal, binary, bit count
  bin 999999999 / dec 101     decimal to binary (9 digits) / binary to decimal
  Without prefixes, aggregate, exclude and contains read standard input, one
  a line; # starts a comment.

Options (anywhere on the line):
  -j, --json     one JSON document; addresses in normal form, as typed under
                 "typed"
  --no-list      plan, analyse, split: the figures only, without the subnets
  --details      plan, analyse: each subnet's network, hosts and broadcast
  --csv          split, vlsm: CSV (a cell starting = + - @ gets a leading ')
  --crlf         end lines with CR LF (LF by default)
  -q, --quiet    contains: the exit status alone
  -h, --help     show this help; --help=zh shows it in Chinese
  -V, --version  show the version

Output is UTF-8; control characters in typed text are shown escaped. Messages
are Chinese, followed by English outside a Chinese locale.
Exit status: 0 success; 1 input refused (reason on standard error), or for
contains not inside; 2 wrong command line; 3 the output could not be written
)";

} // namespace

std::string_view helpText(HelpLanguage language) {
    if (language == HelpLanguage::User)
        language = userSpeaksChinese() ? HelpLanguage::Chinese : HelpLanguage::English;
    return language == HelpLanguage::Chinese ? kChinese : kEnglish;
}

} // namespace pelmora::cli
