/*
 * Lays out a plan as rows of blocks for a map. A block's row is its depth below view.top, and its
 * x position scales addresses in [view.first, view.last] onto view.width. Layout walks the tree
 * depth-first and hands each block to visit, and a false return from visit stops the whole walk.
 * Blocks narrower than one unit are gathered into one pending crowd while they share a depth and a
 * pixel column, and flush sends the last crowd. Splits are drawn from their stored children plus
 * computed runs of free parts. mapBlockAt and mapSvg both run this same walk.
 */
#include "core/plan_map_layout.h"

#include "core/message_format.h"
#include "core/plan_messages.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pelmora {

namespace {

// Positions of addresses in the view.
struct Scale {
    U128 first;
    double perAddress;
    double width;

    double at(U128 address) const {
        // Addresses before first give a negative x.
        if (address < first) return -toDouble(first - address) * perAddress;
        return toDouble(address - first) * perAddress;
    }
    // The left and right edges of [low, high], clipped to the view.
    std::pair<double, double> span(U128 low, U128 high) const {
        // The right edge adds one address's width, so a block covers its last address: at 2 units
        // per address, addresses 0 to 3 span 0 to 8.
        return {std::max(0.0, at(low)), std::min(width, at(high) + perAddress)};
    }
};

// Free parts of a split drawn one by one when each is this wide at least; narrower runs are
// one block.
constexpr double kPartWidth = 6;

class Layout {
public:
    // perAddress is width divided by the number of addresses in view: 256 addresses at width 512
    // give 2.
    Layout(const MapView& view, const std::function<bool(const MapBlock&)>& visit)
        : view_(view),
          visit_(visit), scale_{view.first, view.width / (toDouble(view.last - view.first) + 1),
                                view.width} {}

    bool node(const ChildView& child, int depth) {
        const IpPrefix& p = child.prefix;
        if (p.lastAddress() < view_.first || p.network > view_.last) return true;
        const auto [left, right] = scale_.span(p.network, p.lastAddress());
        if (!emit({p, child.node, U128{1}, depth, left, right})) return false;
        // Recursion stops at a node with nothing stored, at a leaf, at the last row, or at a block
        // narrower than minWidth.
        if (!child.node || child.node->isLeaf() || depth + 1 >= view_.rows ||
            right - left < view_.minWidth)
            return true;
        return child.node->splitLength > 0 ? parts(*child.node, depth + 1)
                                           : placed(*child.node, depth + 1);
    }

    // The crowd still gathering goes out.
    bool flush() {
        if (!pending_) return true;
        const MapBlock block = *pending_;
        pending_.reset();
        return visit_(block);
    }

private:
    bool emit(const MapBlock& block) {
        // Pending blocks are flushed when the new block is wide, at another depth, or starts in a
        // later pixel column. A narrow block then either starts a new crowd or joins the one
        // pending.
        const bool narrow = block.right - block.left < 1;
        if (pending_ && (!narrow || pending_->depth != block.depth ||
                         std::floor(block.left) > std::floor(pending_->left)))
            if (!flush()) return false;
        if (!narrow) return visit_(block);
        if (!pending_) {
            pending_ = block;
            return true;
        }
        MapBlock& crowd = *pending_;
        crowd.crowd = true;
        crowd.uniform = crowd.uniform && block.prefix.length == crowd.prefix.length;
        crowd.count += block.count;
        crowd.right = std::max(crowd.right, block.right);
        // A crowd shows the first node in it that is split, assigned or has fields set.
        if (!crowd.node && block.node &&
            (!block.node->isLeaf() || block.node->assigned || block.node->fields.any()))
            crowd.node = block.node;
        return true;
    }

    bool placed(const PlanNode& parent, int depth) {
        bool going = true;
        listChildren(parent, [&](const ChildView& child) {
            // Children past the view stop the listing. going carries a false from visit out of the
            // lambda.
            if (child.prefix.network > view_.last) return false;
            going = node(child, depth);
            return going;
        });
        return going;
    }

    // A run of free parts [from, to] (part indexes from the parent's network).
    bool freeRun(const PlanNode& parent, U128 from, U128 to, int depth) {
        // Part i starts at network + (i << bits): a /24 split into /26 has bits 6, so part 2
        // starts at network + 128. ORing the low bits gives the last address of part to.
        const IpFamily family = parent.prefix.family;
        const int bits = addressBits(family) - parent.splitLength;
        const U128 low = parent.prefix.network + (from << bits);
        const U128 high = (parent.prefix.network + (to << bits)) | lowOnes(bits);
        if (high < view_.first || low > view_.last) return true;
        const double partWidth = toDouble(U128{1} << bits) * scale_.perAddress;
        if (partWidth >= kPartWidth) {
            // Only the parts in view: the rest of the run costs nothing.
            U128 start = from, end = to;
            // The run is clipped to the parts that reach into view by shifting the view's edges
            // down to part indexes.
            if (low < view_.first) start = (view_.first - parent.prefix.network) >> bits;
            if (high > view_.last) end = (view_.last - parent.prefix.network) >> bits;
            for (U128 i = start;; i += U128{1}) {
                if (!node({{family, parent.prefix.network + (i << bits), parent.splitLength},
                           nullptr},
                          depth))
                    return false;
                // The test comes after the visit rather than in the loop condition, so the loop
                // still ends when end is the largest U128.
                if (i == end) return true;
            }
        }
        const auto [left, right] = scale_.span(low, high);
        // A run of narrow parts becomes one block whose count is the number of parts.
        return emit(
            {{family, low, parent.splitLength}, nullptr, to - from + U128{1}, depth, left, right});
    }

    // Parts narrower than a pixel: one crowd a pixel, found by searching the stored parts
    // rather than visiting each, so 100,000 stored parts cost what the width does.
    bool crowdedParts(const PlanNode& parent, int depth) {
        const IpFamily family = parent.prefix.family;
        const int bits = addressBits(family) - parent.splitLength;
        const U128 partMask = lowOnes(bits);
        const auto& children = parent.children;
        // from is aligned down to the start of its part.
        U128 from = std::max(view_.first, parent.prefix.network) & ~partMask;
        const U128 end = std::min(view_.last, parent.prefix.lastAddress());
        while (true) {
            // The parts up to the next pixel boundary, at least one.
            const double next = std::floor(scale_.at(from)) + 1;
            // Converts the next pixel boundary back to an address. to then becomes the end of the
            // last part before that boundary, or the part holding from when no part ends before
            // it.
            U128 to = view_.first + fromDouble(next / scale_.perAddress);
            to = to > from ? ((to - U128{1}) | partMask) : (from | partMask);
            // Going past end, or wrapping below from, clamps to the end of the last part in view.
            if (to > end || to < from) to = end | partMask;
            const auto first =
                std::lower_bound(children.begin(), children.end(), from,
                                 [](const auto& c, U128 a) { return c->prefix.network < a; });
            // No stored part here: the free parts up to the next stored one are one run.
            if (first == children.end() || (*first)->prefix.network > to)
                to = first == children.end()
                         ? end | partMask
                         : std::min((*first)->prefix.network - U128{1}, end | partMask);
            const PlanNode* stored = nullptr;
            for (auto it = first; it != children.end() && (*it)->prefix.network <= to; ++it)
                if (!(*it)->isLeaf() || (*it)->assigned || (*it)->fields.any()) {
                    stored = it->get();
                    break;
                }
            const auto [left, right] = scale_.span(from, to);
            MapBlock block{{family, from, parent.splitLength},
                           stored,
                           ((to - from) >> bits) + 1,
                           depth,
                           left,
                           right};
            block.crowd = stored && block.count > U128{1};
            // A single part that is stored and starts at from keeps its own node.
            if (!block.crowd && first != children.end() && (*first)->prefix.network == from)
                block.node = first->get();
            if (!emit(block)) return false;
            if (to >= end) return true;
            from = to + U128{1};
        }
    }

    bool parts(const PlanNode& parent, int depth) {
        const int bits = addressBits(parent.prefix.family) - parent.splitLength;
        // Parts under one unit wide go through the search in crowdedParts rather than being
        // visited one by one.
        if (toDouble(U128{1} << bits) * scale_.perAddress < 1) return crowdedParts(parent, depth);
        const U128 lastPart = (parent.prefix.lastAddress() - parent.prefix.network) >> bits;
        // Stored children from the first that reaches into view.
        auto child =
            std::lower_bound(parent.children.begin(), parent.children.end(), view_.first,
                             [](const auto& c, U128 a) { return c->prefix.lastAddress() < a; });
        // next starts after the stored child just before the first one in view, so the free parts
        // between them are drawn as a run.
        U128 next =
            child == parent.children.begin()
                ? U128{}
                : (((*std::prev(child))->prefix.network - parent.prefix.network) >> bits) + U128{1};
        for (; child != parent.children.end(); ++child) {
            const PlanNode& stored = **child;
            if (stored.prefix.network > view_.last) break;
            const U128 index = (stored.prefix.network - parent.prefix.network) >> bits;
            // The free parts between the previous stored child and this one are drawn first, so
            // blocks come out in address order.
            if (index > next && !freeRun(parent, next, index - U128{1}, depth)) return false;
            if (!node({stored.prefix, &stored}, depth)) return false;
            next = index + U128{1};
            if (index == lastPart) return true;
        }
        // The loop stopped at a stored child past the view. The free parts before it are still
        // drawn, and freeRun clips them to the view.
        if (child != parent.children.end()) {
            const U128 index = ((*child)->prefix.network - parent.prefix.network) >> bits;
            return index <= next || freeRun(parent, next, index - U128{1}, depth);
        }
        // The free parts after the last stored child, up to lastPart.
        return next > lastPart || freeRun(parent, next, lastPart, depth);
    }

    const MapView& view_;
    const std::function<bool(const MapBlock&)>& visit_;
    Scale scale_;
    std::optional<MapBlock> pending_;
};

} // namespace

IpPrefix MapBlock::lastPrefix() const {
    const int bits = prefix.hostBits();
    return {prefix.family, prefix.network + ((count - U128{1}) << bits), prefix.length};
}

void layoutMap(const Plan& plan, const MapView& view,
               const std::function<bool(const MapBlock&)>& visit) {
    const auto top = viewOf(plan, view.top);
    // Nothing is drawn for an unknown top, a width of zero or less, or an empty range.
    if (!top || view.width <= 0 || view.last < view.first) return;
    Layout layout(view, visit);
    // A false from the walk means visit wants no more blocks, so flush is skipped.
    if (layout.node(*top, 0)) layout.flush();
}

std::optional<MapBlock> mapBlockAt(const Plan& plan, const MapView& view, double x, int depth) {
    std::optional<MapBlock> found;
    layoutMap(plan, view, [&](const MapBlock& block) {
        // The left edge is inclusive and the right exclusive, so an x on a shared edge matches
        // only the block to its right. Returning false stops the walk at the first match.
        if (block.depth == depth && x >= block.left && x < block.right) {
            found = block;
            return false;
        }
        return true;
    });
    return found;
}

std::uint32_t mapFill(const MapBlock& block) {
    // A node's own colour comes first, then the colour for free blocks, then the one for split
    // nodes, then the one for assigned nodes.
    if (block.node && block.node->fields.colour) return *block.node->fields.colour;
    if (block.isFree()) return 0xf2f2f2;
    if (!block.node->isLeaf()) return 0xc9d3df; // split: a quiet grey-blue
    return 0x6f9fd8;                            // assigned
}

std::uint32_t mapInk(std::uint32_t fill) {
    // For fill 0x000080 the brightness is 0.114 × 128, about 14.6, which is 140 or below, so the
    // ink is white.
    const double r = (fill >> 16) & 0xff, g = (fill >> 8) & 0xff, b = fill & 0xff;
    // Perceived brightness: dark ink on light fills.
    return 0.299 * r + 0.587 * g + 0.114 * b > 140 ? 0x000000 : 0xffffff;
}

std::string mapLabel(const MapBlock& block) {
    std::string label = formatPrefix(block.prefix);
    // A crowd uses the crowd message. A run of free parts reads as its count, " × /" and its
    // length. Anything else is the prefix, then the name if there is one.
    if (block.crowd) return fillMessage(msg::kMapCrowd, {label, countToDecimal(block.count)});
    if (block.count > U128{1})
        return countToDecimal(block.count) + " × /" + std::to_string(block.prefix.length) + " " +
               msg::kStatusFree;
    if (block.node && !block.node->fields.name.empty()) label += " " + block.node->fields.name;
    return label;
}

namespace {

void appendXml(std::string& out, std::string_view text) {
    // The four markup characters become entities, and every byte below 0x20 becomes a space.
    for (const char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // XML 1.0 has no control characters but tab and line breaks.
            if (static_cast<unsigned char>(c) < 0x20)
                out += ' ';
            else
                out += c;
        }
    }
}

std::string hex(std::uint32_t colour) {
    return formatColour(colour);
}

std::string number(double value) {
    char text[32];
    // Two decimals: 3.14159 is written as 3.14.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

std::string mapSvg(const Plan& plan, const MapView& view, double height, double rowHeight,
                   double charWidth) {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      number(view.width) + "\" height=\"" + number(height) + "\">\n" +
                      "<defs><pattern id=\"free\" width=\"6\" height=\"6\" "
                      "patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
                      "<rect width=\"6\" height=\"6\" fill=\"#f2f2f2\"/>"
                      "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"#b0b0b0\" "
                      "stroke-width=\"2\"/></pattern></defs>\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
                      "<g font-family=\"sans-serif\" font-size=\"" +
                      number(rowHeight * 0.45) + "\">\n";
    layoutMap(plan, view, [&](const MapBlock& block) {
        const double y = block.depth * rowHeight;
        // Blocks whose row would pass height are skipped, but the walk goes on.
        if (y + rowHeight > height) return true;
        const double width = block.right - block.left;
        const std::uint32_t fill = mapFill(block);
        // Free blocks without a colour of their own get the hatched pattern. All other blocks are
        // filled with mapFill's colour.
        const bool hatched = block.isFree() && !(block.node && block.node->fields.colour);
        svg += "<rect x=\"" + number(block.left) + "\" y=\"" + number(y) + "\" width=\"" +
               number(width) + "\" height=\"" + number(rowHeight) + "\" fill=\"" +
               (hatched ? std::string("url(#free)") : hex(fill)) +
               "\" stroke=\"#555555\" stroke-width=\"0.5\"><title>";
        appendXml(svg, mapLabel(block));
        svg += "</title></rect>\n";
        const std::string label = mapLabel(block);
        // The text is drawn only when its estimated width fits the block: 10 bytes at charWidth 8
        // need 10 × 8 × 0.7 + 6 = 62 units. The title carries the label either way.
        if (static_cast<double>(label.size()) * charWidth * 0.7 + 6 <= width) {
            svg += "<text x=\"" + number(block.left + 3) + "\" y=\"" +
                   number(y + rowHeight * 0.65) + "\" fill=\"" + hex(mapInk(fill)) + "\">";
            appendXml(svg, label);
            svg += "</text>\n";
        }
        return true;
    });
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace pelmora
