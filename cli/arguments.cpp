/*
 * Reads argv into an Invocation or a UsageError. A word starting with '-' is an option until "--".
 * The first other word is the command, or an address taken as "info", and every later word is an
 * operand. Errors are held until every word is read. Then the rules on combinations run in a fixed
 * order, and the first one broken is reported. optionNotTaken compares Options::given with the
 * bits in the command's CommandEntry.
 */
#include "cli/arguments.h"

#include "cli/commands.h"
#include "core/ip_prefix.h"
#include "core/terminal_text.h"

#include <optional>
#include <string_view>

namespace pelmora::cli {

namespace {

// The option that takes a value, as "--note TEXT" or "--note=TEXT", or nullptr.
std::optional<std::string>* valueOption(Options& o, std::string_view arg) {
    // Only the part before '=' is compared, so "--depth=3" and "--depth" both pick depth.
    const std::string_view name = arg.substr(0, arg.find('='));
    if (name == "--depth") return &o.depth;
    if (name == "--note") return &o.note;
    if (name == "--colour" || name == "--color") return &o.colour;
    if (name == "--vlan") return &o.vlan;
    return nullptr;
}

struct OptionName {
    OptionBit bit;
    const char* name;
};
// Planfile's own options have no bit and do not appear here; planfileOnly checks them. The order
// of this table decides which refused option is named when several are given.
constexpr OptionName kOptionNames[] = {
    {kOptionJson, "--json"},   {kOptionNoList, "--no-list"}, {kOptionDetails, "--details"},
    {kOptionCrlf, "--crlf"},   {kOptionCsv, "--csv"},        {kOptionP2p31, "--p2p31"},
    {kOptionNeeds, "--needs"}, {kOptionQuiet, "--quiet"},
};

// The first option given that the command does not take, named.
std::optional<UsageError> optionNotTaken(const Invocation& call) {
    // Example: "contains --csv" gives kOptionCsv (16), while contains takes only Json, Crlf and
    // Quiet, so refused is 16 and the error names --csv.
    const unsigned refused = call.options.given() & ~call.command->options;
    for (const auto& [bit, name] : kOptionNames) {
        if (!(refused & bit)) continue;
        const std::string command(call.command->name);
        return UsageError{{command + " 不接受 " + name + " 选项",
                           std::string(name) + " does not apply to " + command},
                          call.options.json};
    }
    return std::nullopt;
}

// An address, alone or with "/" and anything after it: what "info" reads.
bool looksLikeAddress(std::string_view word) {
    return parseIpAddress(word.substr(0, word.find('/'))).has_value();
}

Bilingual unknownCommand(std::string_view word) {
    const std::string quoted = quotedText(word);
    const std::string_view closest = closestCommand(word);
    // Without a close command there is no suggestion, only the quoted word.
    if (closest.empty()) return {"未知命令 " + quoted, "unknown command " + quoted};
    const std::string name(closest);
    return {"未知命令 " + quoted + "，是否想输入 " + name + "？",
            "unknown command " + quoted + "; did you mean " + name + "?"};
}

} // namespace

unsigned Options::given() const {
    // --needs counts as given once any file is named. The planfile-only options add no bits.
    return (json ? kOptionJson : 0u) | (noList ? kOptionNoList : 0u) |
           (details ? kOptionDetails : 0u) | (crlf ? kOptionCrlf : 0u) | (csv ? kOptionCsv : 0u) |
           (p2p31 ? kOptionP2p31 : 0u) | (needsFiles.empty() ? 0u : kOptionNeeds) |
           (quiet ? kOptionQuiet : 0u);
}

std::variant<Invocation, UsageError> parseArguments(int argc, const char* const* argv) {
    Invocation call;
    bool commandWordSeen = false;
    bool help = false;
    bool version = false;
    bool operandsOnly = false; // after "--" nothing is an option
    // The first thing wrong; reported once every word is read, so that a --json anywhere on
    // the line still gets its JSON answer.
    std::optional<Bilingual> error;
    // Later mistakes are dropped; only the first is reported.
    auto fail = [&error](Bilingual message) {
        if (!error) error = std::move(message);
    };

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is an operand, not an option.
        if (!operandsOnly && arg.size() > 1 && arg.front() == '-') {
            Options& o = call.options;
            if (arg == "--")
                operandsOnly = true;
            else if (arg == "--json" || arg == "-j")
                o.json = true;
            else if (arg == "--no-list")
                o.noList = true;
            else if (arg == "--details")
                o.details = true;
            else if (arg == "--crlf")
                o.crlf = true;
            else if (arg == "--csv")
                o.csv = true;
            else if (arg == "--p2p31")
                o.p2p31 = true;
            else if (arg == "--quiet" || arg == "-q")
                o.quiet = true;
            else if (arg == "--needs" && i + 1 < argc)
                o.needsFiles.emplace_back(
                    argv[++i]); // a file name, even "-j": files may be named so
            else if (arg.starts_with("--needs="))
                o.needsFiles.emplace_back(arg.substr(8));
            else if (arg == "--needs")
                fail(Bilingual{"--needs 后缺少文件名", "--needs needs a file name"});
            else if (arg == "--md")
                o.markdown = true;
            else if (arg == "--leaves")
                o.leaves = true;
            else if (arg == "--free")
                o.freeBlocks = true;
            else if (arg == "--force")
                o.force = true;
            else if (std::optional<std::string>* value = valueOption(o, arg)) {
                // "--note=" sets an empty value, which still counts as given for planfileOnly.
                const auto equals = arg.find('=');
                if (equals != std::string_view::npos)
                    *value = std::string(arg.substr(equals + 1));
                else if (i + 1 < argc)
                    *value = argv[++i]; // a value, even one that starts with "-"
                else
                    fail(Bilingual{std::string(arg) + " 后缺少值",
                                   std::string(arg) + " needs a value"});
            } else if (arg == "--help" || arg == "-h")
                help = true;
            else if (arg == "--help=zh")
                help = true, call.helpLanguage = HelpLanguage::Chinese;
            else if (arg == "--help=en")
                help = true, call.helpLanguage = HelpLanguage::English;
            else if (arg == "--version" || arg == "-V")
                version = true;
            else
                fail({"未知选项 " + quotedText(arg), "unknown option " + quotedText(arg)});
            // Options never count as the command word, so "--json plan" and "plan --json" mean the
            // same.
            continue;
        }
        if (!commandWordSeen) {
            commandWordSeen = true;
            // Words after "help" become operands, and the help path never looks at them.
            if (arg == "help") {
                help = true;
                continue;
            }
            call.command = findCommand(arg);
            // The address becomes info's first operand; any later words follow it.
            if (!call.command && looksLikeAddress(arg)) {
                // "pelmora-cli 192.168.1.77/27" asks what that address is.
                call.command = findCommand("info");
                call.operands.emplace_back(arg);
            } else if (!call.command) {
                // After an unknown command the remaining words are still read, so a later --json
                // still shapes the error.
                fail(unknownCommand(arg));
            }
            continue;
        }
        call.operands.emplace_back(arg);
    }

    const bool json = call.options.json;
    // Errors come before help, so "--help --bogus" is a usage error, not help.
    if (error) return UsageError{*error, json};
    // Help wins over version and over every rule below: "plan --csv --help" shows help.
    if (help) {
        call.request = Request::Help;
        return call;
    }
    // "help" as a word sets help, so it never reaches this check.
    if (version) {
        // A version asked for beside a command would silently drop the command's work.
        if (commandWordSeen || !call.operands.empty())
            return UsageError{Bilingual{"--version 不能与命令同用", "--version takes no command"},
                              json};
        call.request = Request::Version;
        return call;
    }
    // An empty command line also ends here, as "missing command" rather than help.
    if (!call.command) return UsageError{Bilingual{"缺少命令", "missing command"}, json};
    if (auto notTaken = optionNotTaken(call)) return *notTaken;
    if (call.options.details && call.options.noList)
        return UsageError{
            {"--details 与 --no-list 不能同用", "--details and --no-list exclude each other"},
            json};
    if (call.options.json && call.options.quiet)
        return UsageError{{"--json 与 --quiet 不能同用", "--json and --quiet exclude each other"},
                          json};
    // Planfile's own options carry no OptionBit, so they are checked by name here.
    if (call.options.planfileOnly() && call.command->name != "planfile")
        return UsageError{
            {"--md、--leaves、--free、--force、--depth、--note、--colour 与 --vlan 只用于 "
             "planfile",
             "--md, --leaves, --free, --force, --depth, --note, --colour and --vlan "
             "are for planfile"},
            json};
    if (call.options.json && call.options.csv)
        return UsageError{
            Bilingual{"--json 与 --csv 不能同用", "--json and --csv exclude each other"}, json};
    call.request = Request::Command;
    return call;
}

} // namespace pelmora::cli
