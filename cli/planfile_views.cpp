// The planfile actions that read the plan: show, check and export.
#include "cli/planfile_support.h"

#include "cli/exit_codes.h"
#include "cli/json.h"
#include "cli/output.h"

#include "core/plan_export.h"
#include "core/terminal_text.h"

#include <cstdio>

namespace pelmora::cli {

namespace {

// Formats the usage percentage with two decimals (37.5 gives "37.50"); snprintf writes into the
// fixed buffer and cuts off anything longer rather than writing past it.
std::string percentText(const NodeUsage& usage) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", usage.percent());
    return text;
}

// The nodes to look at: the one named after the file, or every root.
std::variant<std::vector<ChildView>, int> startingNodes(PlanfileCall& pf, const Plan& plan,
                                                        std::size_t wordsBefore) {
    // The operand at index wordsBefore is the optional NODE. When nodeOperand cannot resolve it,
    // it has already reported the problem, and its exit status is passed up unchanged. With no
    // operand, each root becomes a view of its own prefix and node.
    std::vector<ChildView> nodes;
    if (pf.words.size() > wordsBefore) {
        auto node = nodeOperand(pf, plan, pf.words[wordsBefore]);
        if (const int* status = std::get_if<int>(&node)) return *status;
        nodes.push_back(*viewOf(plan, std::get<IpPrefix>(node)));
        return nodes;
    }
    for (const auto& root : plan.roots())
        nodes.push_back({root->prefix, root.get()});
    return nodes;
}

// ---- show ----------------------------------------------------------------------------------

std::string fieldsText(const NodeFields& fields) {
    // Each present field adds two spaces and its text, so a node with no fields gives "". The name
    // and note pass through terminalText before they reach the terminal.
    std::string text;
    if (!fields.name.empty()) text += "  " + terminalText(fields.name);
    if (fields.vlan) text += "  VLAN " + std::to_string(*fields.vlan);
    if (fields.colour) text += "  " + formatColour(*fields.colour);
    if (!fields.note.empty()) text += "  备注：" + terminalText(fields.note);
    return text;
}

std::string lastOfRun(const ChildRun& run) {
    const IpPrefix& first = run.first.prefix;
    return formatPrefix(
        {first.family, first.network + ((run.count - 1) << first.hostBits()), first.length});
}

// Walks the plan depth first and writes one line or JSON row for each node and for each run of
// free siblings. first_ is shared by every starting view handed to node, so their rows form one
// comma-separated array.
class TreeShower {
public:
    TreeShower(PlanfileCall& pf, int maxDepth) : pf_(pf), maxDepth_(maxDepth) {}

    // A view with a null node stands for a block with no stored node and shows as free. A stored
    // leaf is assigned or free, and an inner node shows used/total addresses with a percentage.
    void node(const ChildView& view, int depth) {
        const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
        const PlanNode* node = view.node;
        const bool leaf = !node || node->isLeaf();
        std::string status;
        if (leaf) {
            status = node && node->assigned ? "已分配" : "空闲";
        } else {
            const NodeUsage usage = usageOf(view);
            status = "已用 " + toDecimal(usage.used) + "/" + countToDecimal(usage.total) + "（" +
                     percentText(usage) + "%）";
        }
        if (pf_.json()) {
            JsonObject row;
            row.add("prefix", formatPrefix(view.prefix)).add("depth", depth);
            addFields(row, node);
            row.add("status", leaf ? (node && node->assigned ? "assigned" : "free") : "split");
            // used and addresses are written raw as decimal digits, so counts past 2^64 stay exact
            // in the JSON.
            if (!leaf) row.addRaw("used", toDecimal(usageOf(view).used));
            row.addRaw("addresses", countToDecimal(view.prefix.addressCount()));
            jsonRow(row.str());
        } else {
            pf_.out.line(indent + formatPrefix(view.prefix) +
                         (node ? fieldsText(node->fields) : "") + "  " + status);
        }
        // Depth 0 is the starting node, so --depth 0 shows only it. The walk also stops at leaves
        // and as soon as output has failed.
        if (leaf || depth >= maxDepth_ || pf_.out.failed()) return;
        listChildRuns(*node, [&](const ChildRun& run) {
            // A run of one child is shown as a node, recursing into it; a longer run collapses to
            // one free-run row. Returning false ends the listing once output fails.
            if (run.count == U128{1})
                this->node(run.first, depth + 1);
            else
                freeRun(run, depth + 1);
            return !pf_.out.failed();
        });
    }

    // The text form is "first … last  空闲 ×count", indented like a node at the same depth.
    void freeRun(const ChildRun& run, int depth) {
        const std::string count = countToDecimal(run.count);
        if (pf_.json()) {
            JsonObject row;
            row.add("prefix", formatPrefix(run.first.prefix))
                .add("depth", depth)
                .add("status", "free")
                .add("last", lastOfRun(run))
                .addRaw("count", count);
            jsonRow(row.str());
            return;
        }
        pf_.out.line(std::string(static_cast<std::size_t>(depth) * 2, ' ') +
                     formatPrefix(run.first.prefix) + " … " + lastOfRun(run) + "  空闲 ×" + count);
    }

    static void addFields(JsonObject& row, const PlanNode* node) {
        if (!node) return;
        const NodeFields& fields = node->fields;
        if (!fields.name.empty()) row.add("name", fields.name);
        if (!fields.note.empty()) row.add("note", fields.note);
        if (fields.colour) row.add("colour", formatColour(*fields.colour));
        if (fields.vlan) row.add("vlan", *fields.vlan);
    }

    void jsonRow(const std::string& row) {
        // A comma goes before every row but the first.
        pf_.out.put(first_ ? "" : ",");
        pf_.out.put(row);
        first_ = false;
    }

private:
    PlanfileCall& pf_;
    int maxDepth_;
    bool first_ = true;
};

// Lists only the free blocks under each starting view. One first flag covers all views, so the
// JSON rows form one array. asRun wraps the FreeRun so that lastOfRun can give the run's last
// block. A single block shows only its prefix, with no last.
void showFree(PlanfileCall& pf, const std::vector<ChildView>& nodes) {
    bool first = true;
    for (const ChildView& view : nodes) {
        for (const FreeRun& run : freeBlocksOf(view)) {
            const std::string count = countToDecimal(run.count);
            const ChildRun asRun{{run.first, nullptr}, run.count};
            if (pf.json()) {
                JsonObject row;
                row.add("prefix", formatPrefix(run.first)).addRaw("count", count);
                if (run.count != U128{1}) row.add("last", lastOfRun(asRun));
                pf.out.put(first ? "" : ",");
                pf.out.put(row.str());
                first = false;
            } else if (run.count == U128{1}) {
                pf.out.line(formatPrefix(run.first));
            } else {
                pf.out.line(formatPrefix(run.first) + " … " + lastOfRun(asRun) + "  ×" + count);
            }
        }
    }
}

} // namespace

int runShow(PlanfileCall& pf) {
    // Only NODE may follow the file.
    if (pf.words.size() > 1)
        return planfileUsage(pf, "pelmora-cli planfile show FILE [NODE] [--depth N] [--free]");
    int maxDepth = 200; // deeper than any plan
    if (const auto& depth = pf.options().depth) {
        // Three digits allow 0 to 999; "1000", "-1" and "" are refused.
        const auto value = smallNumber(*depth, 3);
        if (!value)
            return planfileUsage(pf,
                                 Bilingual{"--depth 须为0到999的整数", "--depth takes 0 to 999"});
        maxDepth = *value;
    }
    auto loaded = loadPlan(pf);
    if (const int* status = std::get_if<int>(&loaded)) return *status;
    const Plan& plan = std::get<Plan>(loaded);
    auto nodes = startingNodes(pf, plan, 0);
    if (const int* status = std::get_if<int>(&nodes)) return *status;
    const auto& views = std::get<std::vector<ChildView>>(nodes);
    const bool free = pf.options().freeBlocks;
    // With --json, the document opens under "free" or "nodes", the rows stream into it, and "]}\n"
    // closes it below.
    if (pf.json()) pf.out.put(openActionDocument(pf, free ? "free" : "nodes"));
    if (free) {
        showFree(pf, views);
    } else {
        TreeShower shower(pf, maxDepth);
        for (const ChildView& view : views)
            shower.node(view, 0);
    }
    if (pf.json()) pf.out.put("]}\n");
    return kExitOk;
}

// A plan that loadPlan accepts is reported valid. If it cannot be read, its exit status comes back
// instead.
int runCheck(PlanfileCall& pf) {
    if (!pf.words.empty()) return planfileUsage(pf, "pelmora-cli planfile check FILE");
    auto loaded = loadPlan(pf);
    if (const int* status = std::get_if<int>(&loaded)) return *status;
    const Plan& plan = std::get<Plan>(loaded);
    std::size_t stored = 0, assigned = 0;
    // std::function lets the lambda call itself for each child. stored counts every node reached
    // from the roots, and assigned counts those with assigned set.
    const std::function<void(const PlanNode&)> count = [&](const PlanNode& node) {
        ++stored;
        if (node.assigned) ++assigned;
        for (const auto& child : node.children)
            count(*child);
    };
    for (const auto& root : plan.roots())
        count(*root);
    if (pf.json()) {
        pf.out.line(actionDocument(
            pf, "\"valid\":true,\"networks\":" + std::to_string(plan.roots().size()) +
                    ",\"storedNodes\":" + std::to_string(stored) +
                    ",\"assigned\":" + std::to_string(assigned)));
    } else {
        pf.out.line("规划文件无误：" + std::to_string(plan.roots().size()) + " 个网络，" +
                    std::to_string(stored) + " 个已记录的网络，" + std::to_string(assigned) +
                    " 个已分配");
    }
    return kExitOk;
}

int runExport(PlanfileCall& pf) {
    const Options& options = pf.options();
    // Exactly one format flag is required; no flag, or --csv with --json, is a usage error.
    const int formats = int{options.csv} + int{options.markdown} + int{options.json};
    if (pf.words.size() > 1 || formats != 1)
        return planfileUsage(pf, "pelmora-cli planfile export FILE [NODE] "
                                 "--csv|--md|--json [--leaves]");
    auto loaded = loadPlan(pf);
    if (const int* status = std::get_if<int>(&loaded)) return *status;
    const Plan& plan = std::get<Plan>(loaded);
    auto nodes = startingNodes(pf, plan, 0);
    if (const int* status = std::get_if<int>(&nodes)) return *status;
    const ExportFormat format = options.csv        ? ExportFormat::Csv
                                : options.markdown ? ExportFormat::Markdown
                                                   : ExportFormat::Json;
    // Only JSON output is wrapped in the action document, under "rows"; CSV and Markdown come
    // straight from the writer.
    if (format == ExportFormat::Json) pf.out.put(openActionDocument(pf, "rows"));
    // The sink returns false once output has failed, so the writer can stop early.
    ExportWriter writer(format, [&](std::string_view text) {
        pf.out.put(text);
        return !pf.out.failed();
    });
    for (const ChildView& view : std::get<std::vector<ChildView>>(nodes)) {
        // The level for each starting view comes from levelOf for its prefix, not from 0. The loop
        // stops as soon as the writer reports failure.
        const int level = levelOf(plan, view.prefix);
        if (!(options.leaves ? writer.leaves(view, level) : writer.nodes(view, level))) break;
    }
    // finish runs even after the loop has stopped early.
    writer.finish();
    if (format == ExportFormat::Json) pf.out.put("]}\n");
    return kExitOk;
}

} // namespace pelmora::cli
