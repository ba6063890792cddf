#include "cli/help.h"

#include <cstdlib>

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
  pelmora-cli planfile new a.pelplan 10.0.0.0/8  地址规划文件（planfile --help）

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
  pelmora-cli planfile new a.pelplan 10.0.0.0/8  a kept plan (planfile --help)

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

bool userSpeaksChinese() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return std::string_view(value).starts_with("zh");
    }
    return false;
}

} // namespace

std::string_view helpText(HelpLanguage language, std::string_view command) {
    if (language == HelpLanguage::User)
        language = userSpeaksChinese() ? HelpLanguage::Chinese : HelpLanguage::English;
    const bool chinese = language == HelpLanguage::Chinese;
    if (command == "planfile") return chinese ? kPlanfileChinese : kPlanfileEnglish;
    return chinese ? kChinese : kEnglish;
}

} // namespace pelmora::cli
