#pragma once
// The map of a plan: a node drawn as a row of blocks whose widths are proportional to their
// size, its children in the row below, theirs below that. Only what lies in the view is laid
// out, and a part too narrow to see is not descended, so a frame costs the same at any zoom
// whatever the number of leaves.

#include "core/plan.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pelmora {

struct MapView {
    IpPrefix top;        // the node in the first row
    U128 first, last;    // the addresses in view, inside top
    double width = 0;    // pixels across
    int rows = 1;        // depth rows that fit
    double minWidth = 3; // narrower blocks are drawn but not descended
};

struct MapBlock {
    IpPrefix prefix;                // the block, or the first of a run
    const PlanNode* node = nullptr; // stored, or null for a free leaf
    U128 count{1};                  // more than 1: a run of free parts drawn as one
    int depth = 0;                  // row, 0 for top
    double left = 0, right = 0;     // pixels, clipped to the view
    // Several blocks narrower than a pixel drawn as one: count of them in all, node the first
    // stored one among them; uniform when all are as long as the first.
    bool crowd = false;
    bool uniform = true;

    bool isFree() const { return !node || (node->isLeaf() && !node->assigned); }
    IpPrefix lastPrefix() const; // the last block of a run
};

// Visits the blocks in view, parents before children; false stops. Blocks narrower than a
// pixel that fall in one pixel of a row are one crowd, so a frame never holds more blocks
// than rows times pixels across, however many leaves are in view.
void layoutMap(const Plan& plan, const MapView& view,
               const std::function<bool(const MapBlock&)>& visit);

// The deepest block at pixel x in row depth, if any.
std::optional<MapBlock> mapBlockAt(const Plan& plan, const MapView& view, double x, int depth);

// The fill of a block: its colour, or one by its state (assigned, split, free).
std::uint32_t mapFill(const MapBlock& block);
// Black or white, whichever reads better on fill.
std::uint32_t mapInk(std::uint32_t fill);
// "10.1.0.0/24 办公室": the label drawn where it fits, and what a screen reader says.
std::string mapLabel(const MapBlock& block);

// The map as an SVG picture of width by height pixels: blocks, hatched free space and labels
// where they fit (by an estimate of the text's width, charWidth per character).
std::string mapSvg(const Plan& plan, const MapView& view, double height, double rowHeight,
                   double charWidth);

} // namespace pelmora
