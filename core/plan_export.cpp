/*
 * Turns plan nodes into export rows in CSV, Markdown or JSON, handing each piece of text to a sink
 * that can stop the export by returning false. ExportWriter writes its header with the first row,
 * or at finish when there are no rows, and then one line per row. nodes walks every node
 * depth-first, while leaves writes only the leaves; both stop as soon as a row fails. exportRowsOf
 * counts in advance how many rows a full node walk gives, saturating at the largest 64-bit value.
 */
#include "core/plan_export.h"

#include "core/csv_cell.h"
#include "core/plan_messages.h"
#include "core/terminal_text.h"

namespace pelmora {

// A stored node with children is split and a stored assigned leaf is assigned. Anything else,
// including an unstored part, is free.
const char* statusOf(const ChildView& view) {
    if (view.node && !view.node->isLeaf()) return msg::kStatusSplit;
    return view.node && view.node->assigned ? msg::kStatusAssigned : msg::kStatusFree;
}

int levelOf(const Plan& plan, const IpPrefix& prefix) {
    const PlanNode* root = plan.rootOf(prefix);
    if (!root) return 0;
    // Roots are level 1, and each step down through childHolding adds one. The walk stops at the
    // prefix itself, or at a leaf or unstored part that holds it. 0 means the prefix is outside
    // every root.
    int level = 1;
    ChildView view{root->prefix, root};
    while (view.prefix != prefix && view.node && !view.node->isLeaf()) {
        view = childHolding(*view.node, prefix.network);
        ++level;
    }
    return level;
}

namespace {

constexpr std::uint64_t kMostRows = ~std::uint64_t{0};

void addRows(std::uint64_t& rows, std::uint64_t more) {
    // A saturating add, written as more > max - rows so that the sum itself never overflows.
    rows = more > kMostRows - rows ? kMostRows : rows + more;
}

// A Markdown cell: line breaks as <br>, the table's bars and the HTML brackets escaped, and
// control characters as visible escapes.
void appendMarkdownCell(std::string& line, std::string_view cell) {
    while (true) {
        const auto end = cell.find('\n');
        // Control characters are first made visible, then each line is escaped on its own and the
        // lines are joined with <br>. A cell with no line break runs through once.
        for (const char c : terminalText(cell.substr(0, end))) {
            if (c == '|')
                line += "\\|";
            else if (c == '<')
                line += "&lt;";
            else if (c == '>')
                line += "&gt;";
            else
                line += c;
        }
        if (end == std::string_view::npos) return;
        line += "<br>";
        cell.remove_prefix(end + 1);
    }
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// One key per export column, in the same order as the cells built in row.
constexpr std::array<const char*, kExportColumns> kJsonKeys = {
    "prefix",  "name",      "note",     "vlan",      "colour", "addresses", "usableHosts",
    "gateway", "firstHost", "lastHost", "broadcast", "status", "level"};

} // namespace

ExportWriter::ExportWriter(ExportFormat format, std::function<bool(std::string_view)> sink)
    : format_(format), sink_(std::move(sink)) {}

bool ExportWriter::header() {
    // The flag is set before writing, so row does not try the header again after a failing sink.
    // JSON gets no header text, and empty text counts as success.
    headerWritten_ = true;
    std::string text;
    if (format_ == ExportFormat::Csv) {
        // UTF-8 byte order mark before the titles.
        text = "\xEF\xBB\xBF";
        for (std::size_t i = 0; i < kExportColumns; ++i)
            text.append(i ? "," : "").append(kExportColumnTitles[i]);
        text += "\r\n";
    } else if (format_ == ExportFormat::Markdown) {
        text = "|";
        for (const char* title : kExportColumnTitles)
            text.append(" ").append(title).append(" |");
        text += "\n|";
        for (std::size_t i = 0; i < kExportColumns; ++i)
            text += "---|";
        text += "\n";
    }
    return text.empty() || sink_(text);
}

bool ExportWriter::row(const ChildView& view, int level) {
    // The header goes out with the first row; if the header fails, the row is not written.
    if (!headerWritten_ && !header()) return false;
    const IpPrefix& prefix = view.prefix;
    const PlanNode* node = view.node;
    const bool leaf = !node || node->isLeaf();
    // An unstored part has no fields, so its field cells come out empty.
    const NodeFields fields = node ? node->fields : NodeFields{};
    const PrefixSpan span = spanOf(prefix);
    const std::string status = statusOf(view);
    const std::array<std::string, kExportColumns> cells = {
        formatPrefix(prefix),
        fields.name,
        fields.note,
        fields.vlan ? std::to_string(*fields.vlan) : "",
        fields.colour ? formatColour(*fields.colour) : "",
        countToDecimal(prefix.addressCount()),
        countToDecimal(usableHosts(prefix)),
        formatAddress(prefix.family, span.firstHost),
        formatAddress(prefix.family, span.firstHost),
        formatAddress(prefix.family, span.lastHost),
        span.broadcast ? formatAddress(prefix.family, *span.broadcast) : "",
        status,
        std::to_string(level)};
    line_.clear();
    switch (format_) {
    case ExportFormat::Csv:
        for (std::size_t i = 0; i < kExportColumns; ++i) {
            if (i) line_ += ',';
            appendCsvCell(line_, cells[i]); // a spreadsheet runs no name or note
        }
        line_ += "\r\n";
        break;
    case ExportFormat::Markdown:
        line_ += "|";
        for (const std::string& cell : cells) {
            line_ += ' ';
            appendMarkdownCell(line_, cell);
            line_ += " |";
        }
        line_ += '\n';
        break;
    case ExportFormat::Json:
        // Objects are separated by commas, and the first has none.
        line_ += firstJsonRow_ ? "{" : ",{";
        firstJsonRow_ = false;
        for (std::size_t i = 0; i < kExportColumns; ++i) {
            if (i) line_ += ',';
            appendJsonString(line_, kJsonKeys[i]);
            line_ += ':';
            // Addresses, usable hosts and level are bare numbers, as is the VLAN when it is set.
            // Other empty cells, except name and note, become null. The status column is written
            // as a fixed English word rather than its message text.
            const bool number = i == 5 || i == 6 || i == 12 || (i == 3 && fields.vlan);
            if (number)
                line_ += cells[i];
            else if (cells[i].empty() && i != 1 && i != 2)
                line_ += "null";
            else
                appendJsonString(
                    line_, i == 11
                               ? (leaf ? (node && node->assigned ? "assigned" : "free") : "split")
                               : cells[i]);
        }
        line_ += '}';
        break;
    }
    return sink_(line_);
}

std::uint64_t exportRowsOf(const ChildView& view) {
    std::uint64_t rows = 1;
    if (!view.node || view.node->isLeaf()) return rows;
    // A run of free parts is counted, not listed: a split into 2^32 parts is counted at once.
    listChildRuns(*view.node, [&](const ChildRun& run) {
        // A run of one is counted through its subtree. A longer run counts one row per part,
        // saturating when the count needs more than 64 bits.
        addRows(rows, run.count == U128(1) ? exportRowsOf(run.first)
                      : run.count.high     ? kMostRows
                                           : run.count.low);
        // Stops the walk once the count has saturated.
        return rows != kMostRows;
    });
    return rows;
}

std::uint64_t exportRowsOf(const Plan& plan) {
    std::uint64_t rows = 0;
    for (const auto& root : plan.roots())
        addRows(rows, exportRowsOf({root->prefix, root.get()}));
    return rows;
}

bool ExportWriter::nodes(const ChildView& view, int level) {
    // Walks depth-first, writing a node's row before its children's rows; any false from the sink
    // stops the whole walk.
    if (!row(view, level)) return false;
    if (!view.node || view.node->isLeaf()) return true;
    return listChildren(*view.node,
                        [&](const ChildView& child) { return nodes(child, level + 1); });
}

bool ExportWriter::leaves(const ChildView& view, int level) {
    // An unstored part is a single leaf row; otherwise the depth from listLeaves is added to the
    // starting level.
    if (!view.node) return row(view, level);
    return listLeaves(*view.node,
                      [&](const ChildView& leaf, int depth) { return row(leaf, level + depth); });
}

void ExportWriter::finish() {
    // An export with no rows still gets its header.
    if (!headerWritten_) header();
}

} // namespace pelmora
