/*
 * Reads and writes the plan file as JSON. readPlan checks the raw bytes for size and nesting,
 * parses them with nlohmann::json, and walks the networks tree with Reader. Reader builds each
 * PlanNode, checks its prefix against its parent and the parent's split length, then sorts
 * siblings and refuses any that overlap. Every failed check throws a PlanFileProblem, which
 * readPlan catches, so no partly built Plan is returned. Unrecognised members are kept as dumped
 * JSON text. writePlan builds the text by hand through Writer, with two-space indentation and a
 * fixed member order, and writes those kept members back.
 */
#include "core/plan_file.h"

#include "core/message_format.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>

namespace pelmora {

using Json = nlohmann::json;

// The path appears in brackets only when one is known; the Chinese reason always follows the
// colon.
std::string PlanFileProblem::message() const {
    return "规划文件有误" + (path.empty() ? std::string() : "（" + path + "）") + "：" + chinese;
}

namespace {

// ---- Reading -------------------------------------------------------------------------------

[[noreturn]] void refuse(std::string path, std::string chinese, std::string english) {
    // Every read check ends here; the throw unwinds to readPlan, which returns the problem in
    // place of a plan.
    throw PlanFileProblem{std::move(path), std::move(chinese), std::move(english)};
}

// Deeper nesting than any plan needs is refused before the parser builds it.
void checkNesting(std::string_view bytes) {
    // Counts open brackets outside strings on the raw bytes, so a document 301 levels deep is
    // refused before Json::parse has to recurse through it.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            // A backslash skips the byte after it, so an escaped quote inside a string does not
            // end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxJsonNesting)
                refuse("", "嵌套超过" + std::to_string(kMaxJsonNesting) + "层",
                       "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

// Line and column of a byte offset, counted from 1.
std::string whereInText(std::string_view bytes, std::size_t offset) {
    // Clamping lets an offset past the end count every byte. The offset is taken as the 1-based
    // position of the bad byte: in "ab\ncd", offset 5 visits bytes 0 to 3 and gives "2:2", the
    // position of 'd'. Columns count bytes, so a Chinese character counts as several.
    offset = std::min(offset, bytes.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < offset; ++i) {
        if (bytes[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

const std::string& stringAt(const Json& value, const std::string& path) {
    if (!value.is_string()) refuse(path, "应为字符串", "a string is expected");
    // The reference points into value, so it lives only as long as the parsed document.
    return value.get_ref<const std::string&>();
}

std::int64_t integerAt(const Json& value, const std::string& path) {
    if (!value.is_number_integer()) refuse(path, "应为整数", "a whole number is expected");
    // An unsigned value above INT64_MAX would not fit the signed result, so it is refused before
    // the conversion.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX)
        refuse(path, "数值过大", "the number is too large");
    return value.get<std::int64_t>();
}

// Holds no state; node reads one network and its subtree, then calls siblings on the children it
// has read.
class Reader {
public:
    std::unique_ptr<PlanNode> node(const Json& value, const std::string& path, int depth,
                                   const PlanNode* parent);
    void siblings(std::vector<std::unique_ptr<PlanNode>>& nodes, const std::string& path,
                  const std::vector<std::string>& paths);
};

IpPrefix prefixAt(const Json& value, const std::string& path) {
    const auto parsed = parseIpPrefix(stringAt(value, path));
    if (const auto* refusal = std::get_if<PrefixRefusal>(&parsed))
        refuse(path, refusal->message.chinese, "not a network prefix, or host bits are set");
    return std::get<IpPrefix>(parsed);
}

void readField(PlanNode& node, const std::string& key, const Json& value, const std::string& path) {
    if (key == "name") {
        node.fields.name = stringAt(value, path);
    } else if (key == "note") {
        node.fields.note = stringAt(value, path);
    } else if (key == "colour") {
        const auto colour = parseColour(stringAt(value, path));
        if (!colour) refuse(path, "颜色须写作 #rrggbb", "a colour is written #rrggbb");
        node.fields.colour = colour;
    } else if (key == "vlan") {
        const std::int64_t vlan = integerAt(value, path);
        if (vlan < kMinVlan || vlan > kMaxVlan)
            refuse(path, "VLAN须在1到4094之间", "a VLAN is 1 to 4094");
        node.fields.vlan = static_cast<int>(vlan);
    } else if (key == "status") {
        const std::string& status = stringAt(value, path);
        if (status != "assigned" && status != "free")
            refuse(path, "状态须为 assigned 或 free", "the status is assigned or free");
        node.assigned = status == "assigned";
    } else {
        // Any key other than the five above is stored as its dumped JSON, so a later save writes
        // it back unchanged.
        node.unknown.emplace_back(key, value.dump());
    }
}

std::unique_ptr<PlanNode> Reader::node(const Json& value, const std::string& path, int depth,
                                       const PlanNode* parent) {
    // Roots come in at depth 1, so a network at depth 129 is refused before its members are read.
    if (depth > kMaxPlanDepth)
        refuse(path, "网络层级超过" + std::to_string(kMaxPlanDepth) + "层",
               "networks nested deeper than " + std::to_string(kMaxPlanDepth) + " levels");
    if (!value.is_object()) refuse(path, "应为对象", "an object is expected");
    // The prefix is read first, wherever it stands in the object, because the parent checks and
    // the split bounds below depend on it.
    const auto prefixMember = value.find("prefix");
    if (prefixMember == value.end()) refuse(path, "缺少 prefix", "prefix is missing");
    auto node = std::make_unique<PlanNode>();
    node->prefix = prefixAt(*prefixMember, path + "/prefix");
    if (parent) {
        if (!prefixHolds(parent->prefix, node->prefix) || parent->prefix == node->prefix)
            refuse(path + "/prefix", "不在上级网络 " + formatPrefix(parent->prefix) + " 内",
                   "outside its parent " + formatPrefix(parent->prefix));
        // A split parent takes only children of exactly its split length: a /24 split into /26
        // refuses a /27 child.
        if (parent->splitLength > 0 && node->prefix.length != parent->splitLength)
            refuse(path + "/prefix", "上级网络等分为 /" + std::to_string(parent->splitLength),
                   "its parent is split into /" + std::to_string(parent->splitLength) + " parts");
    }
    // Children are read only after the loop, so this node's split length is known when each child
    // is checked against it.
    const Json* children = nullptr;
    for (const auto& [key, member] : value.items()) {
        const std::string memberPath = path + "/" + key;
        if (key == "prefix") continue;
        if (key == "children") {
            if (!member.is_array()) refuse(memberPath, "应为数组", "an array is expected");
            children = &member;
        } else if (key == "split") {
            const std::int64_t length = integerAt(member, memberPath);
            // For an IPv4 /24, only split lengths from 25 to 32 pass.
            if (length <= node->prefix.length || length > addressBits(node->prefix.family))
                refuse(memberPath, "等分长度须大于本网络的前缀长度且不超过地址位数",
                       "the split length must be longer than the prefix and fit the address");
            node->splitLength = static_cast<int>(length);
        } else {
            readField(*node, key, member, memberPath);
        }
    }
    // The fields are checked together only after every member has been read.
    if (auto problem = fieldsProblem(node->fields))
        refuse(path, problem->chinese, problem->english);
    if (children) {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < children->size(); ++i) {
            paths.push_back(path + "/children/" + std::to_string(i));
            node->children.push_back(
                this->node((*children)[i], paths.back(), depth + 1, node.get()));
        }
        // Siblings are sorted only after all of them are read, so paths[i] still names each child
        // by its index in the file.
        siblings(node->children, path, paths);
    }
    // This check comes after the children are read, so a node marked assigned that also has
    // children is refused.
    if (node->assigned && !node->isLeaf())
        refuse(path + "/status", "只有未划分的子网可以是已分配",
               "only a network that is not split can be assigned");
    return node;
}

// Puts nodes in order and refuses two that overlap, naming the later one as the file has it.
void Reader::siblings(std::vector<std::unique_ptr<PlanNode>>& nodes, const std::string&,
                      const std::vector<std::string>& paths) {
    // The sort works on indexes, not on the nodes, so each node keeps its file index for the
    // overlap message.
    std::vector<std::size_t> order(nodes.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto before = [&](std::size_t a, std::size_t b) {
        return prefixBefore(nodes[a]->prefix, nodes[b]->prefix);
    };
    // A file in sorted order skips the sort. stable_sort keeps file order among equal keys.
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::stable_sort(order.begin(), order.end(), before);
    for (std::size_t k = 1; k < order.size(); ++k) {
        const IpPrefix& a = nodes[order[k - 1]]->prefix;
        const IpPrefix& b = nodes[order[k]]->prefix;
        if (prefixesOverlap(a, b)) {
            // The larger index is the one that comes later in the file. If networks 1 and 3
            // overlap, the message is placed at /networks/3/prefix and names the prefix of network
            // 1.
            const std::size_t later = std::max(order[k - 1], order[k]);
            const IpPrefix& other = later == order[k] ? a : b;
            refuse(paths[later] + "/prefix", "与 " + formatPrefix(other) + " 重叠",
                   "overlaps " + formatPrefix(other));
        }
    }
    // The nodes are moved into a new vector in sorted order, and it replaces the old one.
    std::vector<std::unique_ptr<PlanNode>> sorted;
    sorted.reserve(nodes.size());
    for (const std::size_t i : order)
        sorted.push_back(std::move(nodes[i]));
    nodes = std::move(sorted);
}

// The size check comes first, then the nesting check, then the parse, so an oversized or deeply
// nested file never reaches the parser.
Plan readDocument(std::string_view bytes) {
    if (bytes.size() > kMaxPlanFileBytes)
        refuse("", "文件超过64 MB", "the file is larger than 64 MB");
    checkNesting(bytes);
    Json document;
    try {
        // A parse_error carries a byte offset, which whereInText turns into line:column for both
        // messages.
        document = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& error) {
        refuse("", "不是有效的 JSON（第 " + whereInText(bytes, error.byte) + " 处）",
               "not valid JSON (at " + whereInText(bytes, error.byte) + ")");
    }
    if (!document.is_object()) refuse("", "应为 JSON 对象", "a JSON object is expected");
    const auto format = document.find("format");
    if (format == document.end() || *format != kPlanFormatName)
        refuse("/format", "不是 Pelmora 规划文件", "not a Pelmora plan file");
    const auto version = document.find("version");
    if (version == document.end()) refuse("/version", "缺少版本号", "the version is missing");
    const std::int64_t major = integerAt(*version, "/version");
    // A file with a newer version is refused with an upgrade message. Version 0 or a negative
    // version is refused as invalid.
    if (major > kPlanFormatVersion)
        refuse("/version",
               "文件版本为 " + std::to_string(major) + "，比本程序能读的版本 " +
                   std::to_string(kPlanFormatVersion) + " 新，请升级 Pelmora",
               "version " + std::to_string(major) + " is newer than " +
                   std::to_string(kPlanFormatVersion) + ", which this Pelmora reads");
    if (major < 1) refuse("/version", "版本号无效", "the version is invalid");
    Plan plan;
    Reader reader;
    // Top-level members other than format, version and networks are kept in plan.unknown. Each
    // root is read at depth 1 with no parent.
    for (const auto& [key, member] : document.items()) {
        if (key == "format" || key == "version") continue;
        if (key != "networks") {
            plan.unknown().emplace_back(key, member.dump());
            continue;
        }
        if (!member.is_array()) refuse("/networks", "应为数组", "an array is expected");
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < member.size(); ++i) {
            paths.push_back("/networks/" + std::to_string(i));
            plan.roots().push_back(reader.node(member[i], paths.back(), 1, nullptr));
        }
        reader.siblings(plan.roots(), "/networks", paths);
    }
    return plan;
}

// ---- Writing -------------------------------------------------------------------------------

void appendString(std::string& out, std::string_view text) {
    // Only the quote, the backslash and bytes below 0x20 are escaped. Bytes at 0x80 and above pass
    // through, so UTF-8 text is written as it is.
    out += '"';
    // Runs of bytes that need no escape go in whole: most text is such a run.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        // Copies the run of plain bytes seen so far, then writes the escape for this byte.
        out.append(text.data() + start, i - start);
        start = i + 1;
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte == '\r') {
            out += "\\r";
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
            out += escape;
        }
    }
    out.append(text.data() + start, text.size() - start);
    out += '"';
}

// Builds the file text in order. Each object has its own first flag, which decides whether a comma
// goes before the next member.
class Writer {
public:
    std::string text;

    // Writes the line break, the indent, the quoted key and ": ". The caller appends the value.
    void member(int indent, std::string_view key, bool& first) {
        text += first ? "\n" : ",\n";
        first = false;
        text.append(static_cast<std::size_t>(indent) * 2, ' ');
        appendString(text, key);
        text += ": ";
    }
    void stringMember(int indent, std::string_view key, std::string_view value, bool& first) {
        member(indent, key, first);
        appendString(text, value);
    }
    // Each kept member is parsed again and dumped with two-space indentation. Every line break
    // gets this indent, so the nested lines line up under the key.
    void unknownMembers(int indent, const UnknownMembers& members, bool& first) {
        const std::string lineStart = "\n" + std::string(static_cast<std::size_t>(indent) * 2, ' ');
        for (const auto& [key, json] : members) {
            member(indent, key, first);
            // Strings in a dump hold no raw line breaks: each one starts a nested line.
            const std::string dumped = Json::parse(json).dump(2);
            for (const char c : dumped) {
                if (c == '\n')
                    text += lineStart;
                else
                    text += c;
            }
        }
    }
    // Members come out in a fixed order: prefix, name, note, colour, vlan, status, kept members,
    // split, children. Empty or absent fields are left out, and status is written only when it is
    // assigned.
    void node(const PlanNode& node, int indent) {
        text.append(static_cast<std::size_t>(indent) * 2, ' ');
        text += '{';
        bool first = true;
        // writePrefix fills the buffer and returns a pointer past its end; the string_view length
        // is the difference.
        char prefix[kMaxPrefixText];
        stringMember(indent + 1, "prefix",
                     std::string_view(prefix, static_cast<std::size_t>(
                                                  writePrefix(prefix, node.prefix) - prefix)),
                     first);
        const NodeFields& fields = node.fields;
        if (!fields.name.empty()) stringMember(indent + 1, "name", fields.name, first);
        if (!fields.note.empty()) stringMember(indent + 1, "note", fields.note, first);
        if (fields.colour) stringMember(indent + 1, "colour", formatColour(*fields.colour), first);
        if (fields.vlan) {
            member(indent + 1, "vlan", first);
            text += std::to_string(*fields.vlan);
        }
        if (node.assigned) stringMember(indent + 1, "status", "assigned", first);
        unknownMembers(indent + 1, node.unknown, first);
        if (node.splitLength > 0) {
            member(indent + 1, "split", first);
            text += std::to_string(node.splitLength);
        }
        if (!node.children.empty()) {
            member(indent + 1, "children", first);
            list(node.children, indent + 1);
        }
        text += '\n';
        text.append(static_cast<std::size_t>(indent) * 2, ' ');
        text += '}';
    }
    void list(const std::vector<std::unique_ptr<PlanNode>>& nodes, int indent) {
        // An empty list is written as [] on the key's line.
        if (nodes.empty()) {
            text += "[]";
            return;
        }
        text += '[';
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            text += i ? ",\n" : "\n";
            node(*nodes[i], indent + 1);
        }
        text += '\n';
        text.append(static_cast<std::size_t>(indent) * 2, ' ');
        text += ']';
    }
};

} // namespace

std::variant<Plan, PlanFileProblem> readPlan(std::string_view bytes) {
    try {
        return readDocument(bytes);
    } catch (const PlanFileProblem& problem) {
        return problem;
    } catch (const Json::exception& error) {
        // Anything the checks above missed is still a refusal, never a crash.
        return PlanFileProblem{"", "无法读取", error.what()};
    }
}

// Writes format and version first, then the kept top-level members, then networks, and ends with a
// line break.
std::string writePlan(const Plan& plan) {
    Writer writer;
    writer.text = "{";
    bool first = true;
    writer.stringMember(1, "format", kPlanFormatName, first);
    writer.member(1, "version", first);
    writer.text += std::to_string(kPlanFormatVersion);
    writer.unknownMembers(1, plan.unknown(), first);
    writer.member(1, "networks", first);
    writer.list(plan.roots(), 1);
    writer.text += "\n}\n";
    return writer.text;
}

} // namespace pelmora
