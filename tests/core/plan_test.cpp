// The address plan's edits: what each makes of a plan, what each refuses, and that undoing
// any of them gives back the very same file.
#include "core/plan.h"
#include "core/plan_edits.h"
#include "core/plan_export.h"
#include "core/plan_file.h"
#include "tests/support/row_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

using namespace pelmora;

namespace {

// Parses a prefix for the tables; std::get throws if the text is not a prefix, failing the test.
IpPrefix p(const char* text) {
    return std::get<IpPrefix>(parseIpPrefix(text));
}

// The plan as listed, one node a word: its prefix, "=name" when named, "*" when assigned,
// and its children in brackets.
std::string outline(const ChildView& view) {
    // ChildView pairs a prefix with its node; node is null for a part of a split that isn't
    // stored, which prints as its prefix alone.
    std::string text = formatPrefix(view.prefix);
    if (view.node && !view.node->fields.name.empty()) text += "=" + view.node->fields.name;
    if (view.node && view.node->assigned) text += "*";
    // Parts without a node and leaves end here, so only nodes with children get brackets.
    if (!view.node || view.node->isLeaf()) return text;
    text += "[";
    bool first = true;
    // listChildren gives the children in address order, stored or not; returning true asks for the
    // next one.
    listChildren(*view.node, [&](const ChildView& child) {
        if (!first) text += ' ';
        text += outline(child);
        first = false;
        return true;
    });
    return text + "]";
}

std::string outline(const Plan& plan) {
    std::string text;
    for (const auto& root : plan.roots())
        text.append(text.empty() ? "" : " ").append(outline(ChildView{root->prefix, root.get()}));
    return text;
}

Plan planWith(std::initializer_list<const char*> roots) {
    Plan plan;
    for (const char* root : roots)
        std::get<PlanChange>(addRoot(plan, p(root)));
    return plan;
}

using Edit = std::function<PlanResult(Plan&)>;

// Each row runs before on the shared roots, then edit; expected is the outline after the edit, or
// the start of the Chinese refusal when the edit is refused.
struct EditRow : test::NamedRow {
    std::vector<Edit> before; // edits that make the starting plan
    Edit edit;
    std::string expected; // the outline after, or the start of the refusal
};

// Builders turning a row's words into Edits; each captures its arguments by value, since the edit
// runs long after the builder returns.
const auto split = [](const char* at, int length) {
    return [=](Plan& plan) { return splitNode(plan, p(at), length); };
};
const auto next = [](const char* at, int length, const char* name) {
    return [=](Plan& plan) { return allocateNext(plan, p(at), length, name); };
};
const auto assign = [](const char* at, const char* name) {
    // assign gives only a name; note, colour and vlan, the other three fields in that order, are
    // left empty.
    return [=](Plan& plan) { return assignNode(plan, p(at), {name, {}, {}, {}}); };
};
const auto freed = [](const char* at) { return [=](Plan& plan) { return freeLeaf(plan, p(at)); }; };
const auto join = [](const char* at, bool force) {
    return [=](Plan& plan) { return joinNode(plan, p(at), force); };
};
// The ImportItem list is built when the edit runs, parsing each prefix then.
const auto import = [](std::vector<std::pair<const char*, const char*>> items) {
    return [=](Plan& plan) {
        std::vector<ImportItem> list;
        for (const auto& [prefix, name] : items)
            list.push_back({p(prefix), name});
        return importBlocks(plan, list);
    };
};

// In next_aligns_past_a_smaller_block a /28 at .0 leaves .16/28 and .32/27 free, so the /26 must
// start at .64, the first multiple of 64 after them. In free_a_placed_block the freed .0/26 stays
// apart from .128/25 because the assigned .64/26 lies between. The import refusal rows must leave
// the plan exactly as before.
const EditRow kEditRows[] = {
    // Splitting and joining.
    {{"split_into_equal_parts"},
     {},
     split("10.0.0.0/24", 26),
     "10.0.0.0/24[10.0.0.0/26 10.0.0.64/26 10.0.0.128/26 10.0.0.192/26]"},
    {{"split_keeps_the_name_drops_the_assignment"},
     {assign("10.0.0.0/24", "a")},
     split("10.0.0.0/24", 25),
     "10.0.0.0/24=a[10.0.0.0/25 10.0.0.128/25]"},
    {{"split_refuses_a_split_node"},
     {split("10.0.0.0/24", 25)},
     split("10.0.0.0/24", 26),
     "10.0.0.0/24 已被划分"},
    {{"split_refuses_a_length_too_short"}, {}, split("10.0.0.0/24", 24), "10.0.0.0/24 只能划分为"},
    {{"split_refuses_a_length_past_the_address"}, {}, split("10.0.0.0/24", 33), "10.0.0.0/24 只能"},
    {{"split_refuses_no_node"},
     {split("10.0.0.0/24", 25)},
     split("10.0.0.0/26", 27),
     "10.0.0.0/26 不是规划中的网络"},
    {{"split_a_listed_part"},
     {split("10.0.0.0/24", 25)},
     split("10.0.0.128/25", 26),
     "10.0.0.0/24[10.0.0.0/25 10.0.0.128/25[10.0.0.128/26 10.0.0.192/26]]"},
    {{"join_an_unnamed_subtree"},
     {split("10.0.0.0/24", 25), split("10.0.0.0/25", 26)},
     join("10.0.0.0/24", false),
     "10.0.0.0/24"},
    {{"join_refuses_named_children"},
     {split("10.0.0.0/24", 25), assign("10.0.0.128/25", "b")},
     join("10.0.0.0/24", false),
     "10.0.0.0/24 下的子网仍有"},
    {{"join_forced_drops_named_children"},
     {split("10.0.0.0/24", 25), assign("10.0.0.128/25", "b")},
     join("10.0.0.0/24", true),
     "10.0.0.0/24"},
    {{"join_refuses_a_leaf"}, {}, join("10.0.0.0/24", false), "10.0.0.0/24 未被划分"},
    // Assigning and freeing.
    {{"assign_a_listed_part"},
     {split("10.0.0.0/24", 25)},
     assign("10.0.0.128/25", "b"),
     "10.0.0.0/24[10.0.0.0/25 10.0.0.128/25=b*]"},
    {{"assign_names_a_split_node_only"},
     {split("10.0.0.0/24", 25)},
     assign("10.0.0.0/24", "site"),
     "10.0.0.0/24=site[10.0.0.0/25 10.0.0.128/25]"},
    {{"free_a_placed_block_merges_the_gap"},
     {next("10.0.0.0/24", 26, "a"), next("10.0.0.0/24", 26, "b")},
     freed("10.0.0.0/26"),
     "10.0.0.0/24[10.0.0.0/26 10.0.0.64/26=b* 10.0.0.128/25]"},
    {{"free_the_last_placed_block_leaves_a_leaf"},
     {next("10.0.0.0/24", 26, "a")},
     freed("10.0.0.0/26"),
     "10.0.0.0/24"},
    {{"free_refuses_a_split_node"},
     {split("10.0.0.0/24", 25)},
     freed("10.0.0.0/24"),
     "10.0.0.0/24 已被划分"},
    // next: the lowest free aligned block.
    {{"next_in_a_free_leaf"},
     {},
     next("10.0.0.0/24", 26, "a"),
     "10.0.0.0/24[10.0.0.0/26=a* 10.0.0.64/26 10.0.0.128/25]"},
    {{"next_fills_the_lowest_gap"},
     {next("10.0.0.0/24", 27, "a"), next("10.0.0.0/24", 26, "b"), freed("10.0.0.0/27")},
     next("10.0.0.0/24", 28, "c"),
     "10.0.0.0/24[10.0.0.0/28=c* 10.0.0.16/28 10.0.0.32/27 10.0.0.64/26=b* 10.0.0.128/25]"},
    {{"next_aligns_past_a_smaller_block"},
     {next("10.0.0.0/24", 28, "a")},
     next("10.0.0.0/24", 26, "b"),
     "10.0.0.0/24[10.0.0.0/28=a* 10.0.0.16/28 10.0.0.32/27 10.0.0.64/26=b* 10.0.0.128/25]"},
    {{"next_into_a_free_part_of_a_split"},
     {split("10.0.0.0/24", 25), assign("10.0.0.0/25", "a")},
     next("10.0.0.0/24", 26, "b"),
     "10.0.0.0/24[10.0.0.0/25=a* 10.0.0.128/25[10.0.0.128/26=b* 10.0.0.192/26]]"},
    {{"next_takes_a_whole_part"},
     {split("10.0.0.0/24", 26)},
     next("10.0.0.0/24", 26, "a"),
     "10.0.0.0/24[10.0.0.0/26=a* 10.0.0.64/26 10.0.0.128/26 10.0.0.192/26]"},
    {{"next_skips_a_named_free_leaf"},
     {split("10.0.0.0/24", 25),
      [](Plan& plan) {
          // Names the first half without assigning it, so next must pass over a leaf that is free
          // but named.
          return setFields(plan, p("10.0.0.0/25"), {"reserved", {}, {}, {}});
      }},
     next("10.0.0.0/24", 26, "a"),
     "10.0.0.0/24[10.0.0.0/25=reserved 10.0.0.128/25[10.0.0.128/26=a* 10.0.0.192/26]]"},
    {{"next_refuses_parts_smaller_than_the_block"},
     {split("10.0.0.0/24", 26)},
     next("10.0.0.0/24", 25, "a"),
     "10.0.0.0/24 中已没有空闲的 /25"},
    {{"next_refuses_a_full_node"},
     {assign("10.0.0.0/24", "x")},
     next("10.0.0.0/24", 26, "a"),
     "10.0.0.0/24 中已没有空闲的 /26"},
    {{"next_refuses_a_block_larger_than_the_node"},
     {},
     next("10.0.0.0/24", 23, "a"),
     "10.0.0.0/24 中只能分配"},
    {{"next_v6_in_a_huge_split"},
     {split("2001:db8::/32", 64)},
     next("2001:db8::/32", 64, "a"),
     "2001:db8::/32[2001:db8::/64=a* …]"},
    // import
    {{"import_places_blocks_in_gaps_and_parts"},
     {split("10.0.0.0/24", 25)},
     import({{"10.0.0.64/26", "a"}, {"10.0.0.128/25", "b"}}),
     "10.0.0.0/24[10.0.0.0/25[10.0.0.0/26 10.0.0.64/26=a*] 10.0.0.128/25=b*]"},
    {{"import_refuses_every_fault_and_changes_nothing"},
     {assign("10.0.0.0/24", "x")},
     import({{"10.0.0.0/26", "a"}, {"10.9.0.0/24", "b"}, {"10.1.0.0/24", "c"}}),
     "导入被拒绝"},
    {{"import_refuses_overlaps_within_the_list"},
     {},
     import({{"10.0.0.0/26", "a"}, {"10.0.0.0/25", "b"}}),
     "导入被拒绝"},
    {{"import_refuses_spanning_parts"},
     {split("10.0.0.0/24", 26)},
     import({{"10.0.0.0/25", "a"}}),
     "导入被拒绝"},
    // Roots.
    {{"add_root_refuses_an_overlap"},
     {},
     [](Plan& plan) { return addRoot(plan, p("10.0.0.128/25")); },
     "10.0.0.128/25 与规划中已有的网络 10.0.0.0/24 重叠"},
    {{"remove_root_refuses_named_subnets"},
     {split("10.0.0.0/24", 25), assign("10.0.0.0/25", "a")},
     [](Plan& plan) { return removeRoot(plan, p("10.0.0.0/24"), false); },
     "10.0.0.0/24 下的子网仍有"},
    {{"remove_root_forced"},
     {split("10.0.0.0/24", 25), assign("10.0.0.0/25", "a")},
     [](Plan& plan) { return removeRoot(plan, p("10.0.0.0/24"), true); },
     "10.1.0.0/24 2001:db8::/32"},
    {{"remove_refuses_a_subnet"},
     {split("10.0.0.0/24", 25)},
     [](Plan& plan) { return removeRoot(plan, p("10.0.0.0/25"), true); },
     "10.0.0.0/25 不是规划中的根网络"},
    {{"add_root_v6_beside_v4"},
     {},
     [](Plan& plan) { return addRoot(plan, p("2001:db9::/48")); },
     "10.0.0.0/24 10.1.0.0/24 2001:db8::/32 2001:db9::/48"},
};

class PlanEdits : public testing::TestWithParam<EditRow> {};

// A shortened outline for plans with millions of listed parts: the first child, then "…".
std::string shortOutline(const Plan& plan) {
    // The last root, which in next_v6_in_a_huge_split is the IPv6 one, since IPv4 roots list
    // before it.
    const auto& root = *plan.roots().back();
    std::string text = formatPrefix(root.prefix) + "[";
    // Returning false after the first child ends the walk, so a split into 2^32 parts costs one
    // child here.
    listChildren(root, [&](const ChildView& child) {
        text += outline(child);
        return false;
    });
    return text + " …]";
}

TEST_P(PlanEdits, MakesThePlanAndUndoesExactly) {
    const EditRow& row = GetParam();
    Plan plan = planWith({"10.0.0.0/24", "10.1.0.0/24", "2001:db8::/32"});
    // Every setup edit must succeed; a refused one stops the row.
    for (const Edit& edit : row.before)
        ASSERT_TRUE(std::holds_alternative<PlanChange>(edit(plan)));
    // The written file is the measure of sameness: a refusal, and an undo, must each give these
    // bytes back.
    const std::string fileBefore = writePlan(plan);
    // Recounts the assigned addresses of every root, to check the change the edits report.
    const auto assignedAddresses = [&] {
        U128 used;
        for (const auto& root : plan.roots())
            used += usageOf({root->prefix, root.get()}).used;
        return used;
    };
    const U128 usedBefore = assignedAddresses();
    const auto result = row.edit(plan);
    // A refused edit must match the row's start of reason and leave the file untouched.
    if (const auto* refused = std::get_if<PlanEditRefusal>(&result)) {
        EXPECT_EQ(refused->message.chinese.substr(0, row.expected.size()), row.expected)
            << refused->message.chinese;
        EXPECT_EQ(writePlan(plan), fileBefore) << "a refusal changed the plan";
        return;
    }
    const auto& change = std::get<PlanChange>(result);
    // The first root only, unless the row is about the roots; the first part of a huge split.
    std::string after;
    if (row.expected.ends_with("…]"))
        after = shortOutline(plan);
    else if (row.expected.starts_with("10.0.0.0/24 10.1") || row.expected.starts_with("10.1"))
        after = outline(plan);
    else
        after = outline(ChildView{plan.roots()[0]->prefix, plan.roots()[0].get()});
    EXPECT_EQ(after, row.expected);
    // What the window's tree adds to the nodes above each edit instead of summing them again.
    U128 gained;
    for (const PlanEdit& edit : change.edits)
        gained += usedChange(edit);
    // The summed usedChange of the edits must match the recount.
    EXPECT_TRUE(usedBefore + gained == assignedAddresses()) << "the edits' changes in use";
    const std::string fileAfter = writePlan(plan);
    // Undo, then redo, must give the exact files before and after, so a change holds all it needs
    // to go either way.
    undoChange(plan, change);
    EXPECT_EQ(writePlan(plan), fileBefore);
    redoChange(plan, change);
    EXPECT_EQ(writePlan(plan), fileAfter);
}

INSTANTIATE_TEST_SUITE_P(Plan, PlanEdits, testing::ValuesIn(kEditRows), test::rowName);

TEST(PlanImport, NamesEveryFault) {
    Plan plan = planWith({"10.0.0.0/24"});
    std::get<PlanChange>(assignNode(plan, p("10.0.0.0/24"), {"x", {}, {}, {}}));
    // Two faults in one import: both are named, in the order given, each starting with its own
    // prefix.
    const auto result = importBlocks(plan, {{p("10.0.0.0/26"), "a"}, {p("10.9.0.0/24"), "b"}});
    const auto& refused = std::get<PlanEditRefusal>(result);
    ASSERT_EQ(refused.problems.size(), 2u);
    // The assigned block it overlaps is named with its name in brackets.
    EXPECT_EQ(refused.problems[0], (Message{"10.0.0.0/26：与已分配的 10.0.0.0/24（x） 重叠",
                                            "10.0.0.0/26: overlaps 10.0.0.0/24（x）, which is "
                                            "assigned"}));
    EXPECT_EQ(refused.problems[1].chinese, "10.9.0.0/24：不在规划的任何网络内");
}

TEST(PlanNext, PlacedBlockIsReported) {
    Plan plan = planWith({"10.20.0.0/16"});
    // Three /26s fill .0, .64 and .128, so the fourth lands at .192 and is the one placed block
    // reported.
    for (int i = 0; i < 3; ++i)
        std::get<PlanChange>(allocateNext(plan, p("10.20.0.0/16"), 26, "x"));
    const auto change = std::get<PlanChange>(allocateNext(plan, p("10.20.0.0/16"), 26, "y"));
    ASSERT_EQ(change.placed.size(), 1u);
    EXPECT_EQ(formatPrefix(change.placed[0]), "10.20.0.192/26");
}

TEST(PlanVlsm, FillsAFreeLeafLargestFirst) {
    Plan plan = planWith({"192.168.8.0/22"});
    // Needs are placed largest first: 120 hosts take a /25, 60 a /26 and 2 a /30, in each case the
    // smallest block whose addresses less two cover the need; the unnamed third need is named 子网3.
    const auto result = fillVlsm(plan, p("192.168.8.0/22"), {{"销售", 120}, {"研发", 60}, {"", 2}});
    const auto& change = std::get<PlanChange>(result);
    EXPECT_EQ(outline(plan),
              "192.168.8.0/22[192.168.8.0/25=销售* 192.168.8.128/26=研发* 192.168.8.192/30=子网3* "
              "192.168.8.196/30 192.168.8.200/29 192.168.8.208/28 192.168.8.224/27 "
              "192.168.9.0/24 192.168.10.0/23]");
    EXPECT_EQ(change.placed.size(), 3u);
    // The root is no longer a free leaf, so a second fill is refused.
    EXPECT_TRUE(
        std::holds_alternative<PlanEditRefusal>(fillVlsm(plan, p("192.168.8.0/22"), {{"a", 1}})));
}

TEST(PlanQueries, HugeSplitCostsOneNode) {
    Plan plan = planWith({"2001:db8::/32"});
    std::get<PlanChange>(splitNode(plan, p("2001:db8::/32"), 64));
    std::get<PlanChange>(assignNode(plan, p("2001:db8:0:5::/64"), {"five", {}, {}, {}}));
    // 2^32 parts, but only the assigned one is stored as a child.
    EXPECT_EQ(plan.roots()[0]->children.size(), 1u);
    const auto holder = findAddress(plan, *parseIpAddress("2001:db8:0:5::77"));
    ASSERT_TRUE(holder);
    EXPECT_EQ(formatPrefix(holder->leaf.prefix), "2001:db8:0:5::/64");
    ASSERT_TRUE(holder->leaf.node);
    EXPECT_EQ(holder->leaf.node->fields.name, "five");
    // An address in an unstored part still finds its /64, with no node.
    const auto free = findAddress(plan, *parseIpAddress("2001:db8:ffff:ffff::1"));
    EXPECT_EQ(formatPrefix(free->leaf.prefix), "2001:db8:ffff:ffff::/64");
    EXPECT_FALSE(free->leaf.node);
    const auto runs = freeBlocksOf({plan.roots()[0]->prefix, plan.roots()[0].get()});
    // Free runs are parts 0 to 4, then part 6 to the last, 2^32 - 6 parts.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(formatPrefix(runs[0].first), "2001:db8::/64");
    EXPECT_EQ(runs[0].count, U128{5});
    EXPECT_EQ(formatPrefix(runs[1].first), "2001:db8:0:6::/64");
    EXPECT_EQ(runs[1].count, (U128{1} << 32) - 6);
    const NodeUsage usage = usageOf({plan.roots()[0]->prefix, plan.roots()[0].get()});
    // One /64 assigned out of a /32 is 2^64 of 2^96 addresses, so 100 / 2^32 percent.
    EXPECT_EQ(usage.used, U128{1} << 64);
    EXPECT_DOUBLE_EQ(usage.percent(), 100.0 / 4294967296.0);
}

struct RowCountRow : test::NamedRow {
    const char* root;
    std::vector<Edit> edits;
    std::uint64_t rows; // the root's row and every row below it
};

// In stored_nodes_among_free_parts, the root, its 8 /27s and the 4 /29s of .96/27 make 13 rows,
// with the named .32/27 counted once. A /32 split to /128 has 2^96 parts, past 64 bits, so the
// count stops at the largest uint64 value.
const RowCountRow kRowCountRows[] = {
    {{"a_leaf"}, "10.0.0.0/24", {}, 1},
    {{"a_split"}, "10.0.0.0/24", {split("10.0.0.0/24", 26)}, 5},
    {{"stored_nodes_among_free_parts"},
     "10.0.0.0/24",
     {split("10.0.0.0/24", 27), split("10.0.0.96/27", 29), assign("10.0.0.32/27", "a")},
     1 + 8 + 4},
    {{"a_split_into_2_to_the_32_parts"},
     "2001:db8::/32",
     {split("2001:db8::/32", 64), assign("2001:db8:0:5::/64", "five")},
     1 + (std::uint64_t{1} << 32)},
    {{"more_rows_than_64_bits_count"},
     "2001:db8::/32",
     {split("2001:db8::/32", 128)},
     ~std::uint64_t{0}},
};

class PlanExportRows : public testing::TestWithParam<RowCountRow> {};

TEST_P(PlanExportRows, AreCountedBeforeTheFirstIsWritten) {
    const RowCountRow& row = GetParam();
    Plan plan = planWith({row.root});
    for (const Edit& edit : row.edits)
        ASSERT_TRUE(std::holds_alternative<PlanChange>(edit(plan)));
    const ChildView root{plan.roots()[0]->prefix, plan.roots()[0].get()};
    EXPECT_EQ(exportRowsOf(root), row.rows);
    // Only counts up to 100 are also written out; the huge ones are checked by count alone.
    if (row.rows > 100) return;
    std::uint64_t written = 0; // JSON rows come one a piece, with no header
    ExportWriter(ExportFormat::Json, [&](std::string_view) {
        // The comma operator counts the call and returns true to keep writing.
        return ++written, true;
    }).nodes(root, 1);
    EXPECT_EQ(written, row.rows);
}

INSTANTIATE_TEST_SUITE_P(Plan, PlanExportRows, testing::ValuesIn(kRowCountRows), test::rowName);

TEST(PlanQueries, LeavesStreamInAddressOrderAndStop) {
    Plan plan = planWith({"10.0.0.0/8"});
    // 2^22 parts of /30, listed from the lowest address.
    std::get<PlanChange>(splitNode(plan, p("10.0.0.0/8"), 30));
    std::vector<std::string> seen;
    listLeaves(*plan.roots()[0], [&](const ChildView& leaf, int depth) {
        seen.push_back(formatPrefix(leaf.prefix) + "@" + std::to_string(depth));
        // False once three are seen, which must end the walk.
        return seen.size() < 3;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"10.0.0.0/30@1", "10.0.0.4/30@1", "10.0.0.8/30@1"}));
}

TEST(PlanNodes, ResolvedByPrefixOrUniqueName) {
    Plan plan = planWith({"10.0.0.0/24", "10.1.0.0/24"});
    std::get<PlanChange>(assignNode(plan, p("10.0.0.0/24"), {"a", {}, {}, {}}));
    std::get<PlanChange>(assignNode(plan, p("10.1.0.0/24"), {"b", {}, {}, {}}));
    // A name held by one node resolves to its prefix; prefix text resolves to that prefix.
    EXPECT_EQ(std::get<IpPrefix>(resolveNode(plan, "b")), p("10.1.0.0/24"));
    EXPECT_EQ(std::get<IpPrefix>(resolveNode(plan, "10.0.0.0/24")), p("10.0.0.0/24"));
    std::get<PlanChange>(assignNode(plan, p("10.1.0.0/24"), {"a", {}, {}, {}}));
    // Once two nodes share the name a, the refusal lists both prefixes and asks for a prefix
    // instead.
    EXPECT_EQ(std::get<PlanEditRefusal>(resolveNode(plan, "a")).message.chinese,
              "名称 a 对应多个网络：10.0.0.0/24、10.1.0.0/24，请改用前缀！");
    EXPECT_TRUE(std::holds_alternative<PlanEditRefusal>(resolveNode(plan, "c")));
}

struct FieldRow : test::NamedRow {
    // FieldsUpdate's members in brace order are name, note, colour and vlan.
    FieldsUpdate update;
    bool accepted;
};

// A VLAN must be 1 to 4094, and a colour must fit in 24 bits. A note may hold line breaks and
// tabs, while a name is refused for ESC, a C1 control or bytes that are not UTF-8.
const FieldRow kFieldRows[] = {
    {{"vlan_lowest"}, {{}, {}, {}, 1}, true},
    {{"vlan_highest"}, {{}, {}, {}, 4094}, true},
    {{"vlan_zero"}, {{}, {}, {}, 0}, false},
    {{"vlan_4095"}, {{}, {}, {}, 4095}, false},
    {{"note_with_line_breaks"}, {{}, "a\nb\tc", {}, {}}, true},
    {{"name_with_escape"}, {"a\x1b[2Jb", {}, {}, {}}, false},
    {{"name_with_c1_control"},
     {"a\xC2\x9B"
      "b",
      {},
      {},
      {}},
     false},
    {{"name_not_utf8"}, {"a\xFF", {}, {}, {}}, false},
    {{"colour_out_of_range"}, {{}, {}, 0x1000000u, {}}, false},
};

class PlanFields : public testing::TestWithParam<FieldRow> {};

TEST_P(PlanFields, CheckedBeforeTheyAreSet) {
    Plan plan = planWith({"10.0.0.0/24"});
    const std::string before = writePlan(plan);
    const auto result = setFields(plan, p("10.0.0.0/24"), GetParam().update);
    EXPECT_EQ(std::holds_alternative<PlanChange>(result), GetParam().accepted);
    if (!GetParam().accepted) {
        // A refused update leaves the written file as it was.
        EXPECT_EQ(writePlan(plan), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Plan, PlanFields, testing::ValuesIn(kFieldRows), test::rowName);

} // namespace
