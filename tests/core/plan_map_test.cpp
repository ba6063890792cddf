// The map's layout: blocks as wide as their share of the view, only what is in view, and a
// frame of bounded size however many leaves the plan has.
#include "core/plan_edits.h"
#include "core/plan_map_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pelmora;

namespace {

IpPrefix p(const char* text) {
    return std::get<IpPrefix>(parseIpPrefix(text));
}

FieldsUpdate named(const char* name) {
    FieldsUpdate update;
    update.name = name;
    return update;
}

Plan planOf(const char* root) {
    Plan plan;
    addRoot(plan, p(root));
    return plan;
}

MapView whole(const IpPrefix& top, double width, int rows) {
    return {top, top.network, top.lastAddress(), width, rows};
}

std::vector<MapBlock> laid(const Plan& plan, const MapView& view) {
    std::vector<MapBlock> blocks;
    layoutMap(plan, view, [&](const MapBlock& block) {
        blocks.push_back(block);
        return true;
    });
    return blocks;
}

} // namespace

TEST(PlanMap, BlocksAreAsWideAsTheirShareAndNestedByDepth) {
    Plan plan = planOf("10.0.0.0/24");
    fillVlsm(plan, p("10.0.0.0/24"), {{"A", 100}, {"B", 50}});
    const auto blocks = laid(plan, whole(p("10.0.0.0/24"), 256, 4));
    // The root, then A /25, B /26 and the free /26 after them.
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].depth, 0);
    EXPECT_DOUBLE_EQ(blocks[0].right - blocks[0].left, 256);
    EXPECT_EQ(formatPrefix(blocks[1].prefix), "10.0.0.0/25");
    EXPECT_DOUBLE_EQ(blocks[1].right - blocks[1].left, 128);
    EXPECT_DOUBLE_EQ(blocks[2].left, 128);
    EXPECT_DOUBLE_EQ(blocks[2].right - blocks[2].left, 64);
    EXPECT_TRUE(blocks[3].isFree());
    EXPECT_EQ(blocks[3].depth, 1);
    EXPECT_EQ(mapLabel(blocks[1]), "10.0.0.0/25 A");
}

TEST(PlanMap, HugeSplitsCostWhatIsInView) {
    // 2^24 parts with two stored ones: a frame lays out a handful of blocks, not millions.
    Plan plan = planOf("10.0.0.0/8");
    splitNode(plan, p("10.0.0.0/8"), 32);
    setFields(plan, p("10.0.0.5/32"), named("five"));
    setFields(plan, p("10.200.0.0/32"), named("far"));
    const auto blocks = laid(plan, whole(p("10.0.0.0/8"), 1000, 3));
    EXPECT_LT(blocks.size(), 10u);
    U128 parts;
    for (const MapBlock& block : blocks)
        if (block.depth == 1) parts += block.count;
    EXPECT_EQ(parts, U128{1} << 24); // every part is covered, stored or in a run

    // Zoomed to 64 addresses: each part is a block of its own, all 64 and no more.
    MapView zoomed = whole(p("10.0.0.0/8"), 640, 3);
    zoomed.last = zoomed.first + U128{63};
    const auto close = laid(plan, zoomed);
    EXPECT_EQ(close.size(), 65u);
    EXPECT_EQ(mapLabel(close[6]), "10.0.0.5/32 five");
    EXPECT_DOUBLE_EQ(close[6].left, 50);
}

TEST(PlanMap, BlockAtAPointIsTheDeepestThere) {
    Plan plan = planOf("10.0.0.0/24");
    splitNode(plan, p("10.0.0.0/24"), 26);
    const MapView view = whole(p("10.0.0.0/24"), 400, 3);
    EXPECT_EQ(mapBlockAt(plan, view, 150, 1)->prefix, p("10.0.0.64/26"));
    EXPECT_EQ(mapBlockAt(plan, view, 150, 0)->prefix, p("10.0.0.0/24"));
    EXPECT_FALSE(mapBlockAt(plan, view, 150, 2));
}

TEST(PlanMap, SvgEscapesNamesAndHatchesFreeSpace) {
    Plan plan = planOf("10.0.0.0/24");
    fillVlsm(plan, p("10.0.0.0/24"), {{"<script>&\"x\"", 100}});
    const std::string svg = mapSvg(plan, whole(p("10.0.0.0/24"), 800, 3), 90, 30, 7);
    EXPECT_NE(svg.find("&lt;script&gt;&amp;&quot;x&quot;"), std::string::npos);
    EXPECT_EQ(svg.find("<script>"), std::string::npos);
    EXPECT_NE(svg.find("url(#free)"), std::string::npos);
}

TEST(PlanMap, InkReadsOnItsFill) {
    EXPECT_EQ(mapInk(0xffffff), 0x000000u);
    EXPECT_EQ(mapInk(0x102040), 0xffffffu);
}
