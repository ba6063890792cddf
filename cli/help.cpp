#include "help.h"

namespace pelmora::cli {

std::string_view helpText() {
    return R"(pelmora-cli — Pelmora 子网规划的命令行版

用法：
  pelmora-cli plan 192 168 1 6            按地址前三段和要划分的子网数规划子网
  pelmora-cli plan 192.168.1 6
  pelmora-cli analyse 192.168.1.77 255.255.255.224
  pelmora-cli analyse 192.168.1.77/27     分析已被划分子网的IP，再规划其子网
  pelmora-cli mask 255.255.255.224        子网掩码转换：十进制、二进制或掩码1的位数
  pelmora-cli mask 11111111.11111111.11111111.11100000
  pelmora-cli mask 27
  pelmora-cli bin 999999999               十进制转二进制（最多9位）
  pelmora-cli dec 101                     二进制转十进制（最多30位，值不超过999999999）

选项（可写在任何位置）：
  --json       输出一个 JSON 文档：结果、全部子网，或拒绝的原因
  --no-list    只输出计算结果，不列出子网
  --crlf       每行以 CR LF 结束（默认 LF）
  -h, --help   显示本帮助
  --version    显示版本

plan 与 analyse 先输出与保存的结果文件相同的8行结果，空一行，再每行一个子网地址，
全0和全1子网都在内。子网再多也不询问。输出为 UTF-8。

退出码：
  0  成功
  1  输入被拒绝：标准错误上是程序自己的提示，如“输入的子网数过多！……”
  2  命令行有误：未知的命令或选项、参数个数或写法不对
  3  结果无法写出，如磁盘已满

pelmora-cli — the command-line side of the Pelmora subnet planner

Usage:
  pelmora-cli plan 192 168 1 6            plan subnets from the first three octets and a count
  pelmora-cli plan 192.168.1 6
  pelmora-cli analyse 192.168.1.77 255.255.255.224
  pelmora-cli analyse 192.168.1.77/27     analyse a subnetted address, then plan it
  pelmora-cli mask 255.255.255.224        convert a mask: dotted decimal, dotted binary or
  pelmora-cli mask 11111111.11111111.11111111.11100000             its count of one-bits
  pelmora-cli mask 27
  pelmora-cli bin 999999999               decimal to binary (at most 9 digits)
  pelmora-cli dec 101                     binary to decimal (at most 30 digits, up to 999999999)

Options (anywhere on the line):
  --json       one JSON document: the figures, every subnet, or why the input was refused
  --no-list    the figures of a plan only, without its subnets
  --crlf       end lines with CR LF (LF by default)
  -h, --help   show this help
  --version    show the version

plan and analyse print the same eight lines of figures as the saved report, an empty line,
then one subnet address per line, the all-zeros and all-ones subnets included. No question
is asked for large plans. Output is UTF-8.

Exit status:
  0  success
  1  the input was refused: the program's own message is on standard error
  2  the command line is wrong: unknown command or option, wrong operands
  3  the result could not be written, e.g. the disk is full
)";
}

} // namespace pelmora::cli
