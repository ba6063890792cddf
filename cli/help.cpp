/*
 * Holds pelmora-cli's help texts as raw string literals: a general help in Chinese and in English,
 * and a separate pair for the planfile command. helpText chooses one by language and command name.
 * HelpLanguage::User is resolved through userSpeaksChinese first, so a caller can either name the
 * language outright or leave the choice to the locale. Every text is a compile-time constant
 * returned as a string_view, so the result stays valid for the whole run and nothing is allocated.
 */
#include "cli/help.h"

#include "cli/user_language.h"

namespace pelmora::cli {

namespace {

// This is the general help in Chinese. Each command line shows a worked operand, followed by the
// options, the four exit statuses matching ExitCode, and the note that aggregate, exclude and
// contains read standard input when given no prefixes. Because the raw literal keeps line breaks
// and quotes as they stand, any edit here is printed exactly as typed.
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
  planfile new a.pelplan 10.0.0.0/8  保存在文件中的地址规划（planfile --help）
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

// This is the English counterpart of kChinese, with the same commands in the same order. It also
// states that messages are Chinese followed by English outside a Chinese locale. A command or
// option added to one text has to be added to the other, since helpText chooses between them only
// by language.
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
  planfile new a.pelplan 10.0.0.0/8  a plan kept in a file (planfile --help)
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

// This is the help for the planfile command alone, returned instead of kChinese when the command
// is "planfile". It lists each ACTION with its operands, how edits lock and replace the file, and
// the --force rule for join and remove.
constexpr std::string_view kPlanfileChinese = R"(pelmora-cli planfile — 保存在文件中的地址规划

用法：pelmora-cli planfile 操作 FILE …（NODE 为规划中的前缀或唯一的名称）
  new FILE 前缀 [名称]            建立规划文件（已存在则不覆盖）
  show FILE [NODE] [--depth N]    以树显示规划；--free 列出空闲块（大的在前）
  check FILE                      检查文件
  add FILE 前缀 [名称]            添加网络        remove FILE 网络 [--force]
  split FILE NODE /长度|个数      等分            join FILE NODE [--force]
  assign FILE NODE 名称 [--note 备注] [--colour #rrggbb|none] [--vlan N|none]
  free FILE NODE                  释放
  next FILE NODE /长度 名称       分配最低的空闲块，并输出该块
  vlsm FILE NODE [名称=]主机数… [--needs 文件] [--p2p31]
  import FILE 列表                每行“前缀[,名称]”，- 为标准输入
  export FILE [NODE] --csv|--md|--json [--leaves]   每个网络（或末端子网）一行

修改文件的操作在读写时锁定文件并整体替换文件：同时运行的脚本不会丢失修改，
失败时原文件保持不变。有子网带名称或已分配时，join 与 remove 需加 --force。
文件格式见 docs/plan-file.md。退出码与其他命令相同；文件无法保存时为 3
)";

// This is the English planfile help, line for line with kPlanfileChinese.
constexpr std::string_view kPlanfileEnglish =
    R"(pelmora-cli planfile — an address plan kept in a file

Usage: pelmora-cli planfile ACTION FILE … (NODE: a prefix or a name held once)
  new FILE PREFIX [NAME]          make a plan file (never over an existing one)
  show FILE [NODE] [--depth N]    the tree; --free: free blocks, largest first
  check FILE                      check the file
  add FILE PREFIX [NAME]          add a network   remove FILE NETWORK [--force]
  split FILE NODE /LEN|COUNT      equal parts     join FILE NODE [--force]
  assign FILE NODE NAME [--note TEXT] [--colour #rrggbb|none] [--vlan N|none]
  free FILE NODE                  make a leaf free again
  next FILE NODE /LEN NAME        take the lowest free block of LEN; prints it
  vlsm FILE NODE [NAME=]HOSTS… [--needs FILE] [--p2p31]
  import FILE LIST                "prefix[,name]" lines, - for standard input
  export FILE [NODE] --csv|--md|--json [--leaves]   one row per node (or leaf)

Editing actions lock the file while they read it and replace it whole: scripts
editing it at once lose nothing, and a failure leaves the earlier file. join and
remove refuse named or assigned subnets below unless --force. The format is in
docs/plan-file.md. Exit statuses as for the others; 3: the file cannot be saved
)";

} // namespace

// Example: helpText(HelpLanguage::User, "planfile") under a zh locale resolves to Chinese and
// returns kPlanfileChinese. Any other command name, including the default empty one, gets the
// general text.
std::string_view helpText(HelpLanguage language, std::string_view command) {
    // User is replaced by the locale's answer here. From this point on, any language other than
    // Chinese means English.
    if (language == HelpLanguage::User)
        language = userSpeaksChinese() ? HelpLanguage::Chinese : HelpLanguage::English;
    const bool chinese = language == HelpLanguage::Chinese;
    if (command == "planfile") return chinese ? kPlanfileChinese : kPlanfileEnglish;
    return chinese ? kChinese : kEnglish;
}

} // namespace pelmora::cli
