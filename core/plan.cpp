/*
 * Implements lookups and listings on the plan tree. Stored children are found by binary search on
 * each node's sorted children. Children that are not stored are made on the fly, either as the
 * aligned part of a split or as the cover blocks of a gap between placed children. childHolding is
 * the step that viewOf and findAddress repeat from a root. listChildren underlies the leaf and
 * free-block walks.
 */
#include "core/plan.h"

#include "core/plan_messages.h"
#include "core/prefix_blocks.h"
#include "core/utf8.h"

#include <algorithm>
#include <cstdio>

namespace pelmora {

std::unique_ptr<PlanNode> PlanNode::clone() const {
    auto copy = std::make_unique<PlanNode>();
    copy->prefix = prefix;
    copy->fields = fields;
    copy->assigned = assigned;
    copy->splitLength = splitLength;
    copy->unknown = unknown;
    copy->children.reserve(children.size());
    for (const auto& child : children)
        copy->children.push_back(child->clone());
    return copy;
}

namespace {

// True for a C0 control or DEL that is not in allowed, or for a C1 control in its two-byte UTF-8
// form; other bytes after C2, such as A0, pass.
bool hasControl(std::string_view text, std::string_view allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 || c == 0x7F) && allowed.find(static_cast<char>(c)) == std::string_view::npos)
            return true;
        // U+0080 to U+009F: C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

} // namespace

std::optional<Message> fieldsProblem(const NodeFields& fields) {
    // The first failing field decides the message: a bad name hides any problem with the note, the
    // VLAN or the colour.
    if (!isValidUtf8(fields.name) || hasControl(fields.name, {}) ||
        fields.name.size() > kMaxNameBytes)
        return Message(msg::kBadName);
    if (!isValidUtf8(fields.note) || hasControl(fields.note, "\n\r\t") ||
        fields.note.size() > kMaxNoteBytes)
        return Message(msg::kBadNote);
    if (fields.vlan && (*fields.vlan < kMinVlan || *fields.vlan > kMaxVlan))
        return Message(msg::kBadVlan);
    if (fields.colour && *fields.colour > 0xFFFFFF) return Message(msg::kBadColour);
    return std::nullopt;
}

std::optional<std::uint32_t> parseColour(std::string_view text) {
    // Exactly "#" and six hex digits, in either case: "#3366cc" gives 0x3366CC, while "#36c" and
    // "3366cc" are refused. Six digits fill at most 24 bits.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text.substr(1)) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::string formatColour(std::uint32_t colour) {
    char text[8];
    // Eight bytes hold "#", six digits and the terminating zero; the mask drops bits above 24
    // first, so the text never runs longer.
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

bool prefixHolds(const IpPrefix& outer, const IpPrefix& inner) {
    return outer.family == inner.family && outer.length <= inner.length &&
           (inner.network & ~lowOnes(outer.hostBits())) == outer.network;
}

bool prefixesOverlap(const IpPrefix& a, const IpPrefix& b) {
    return prefixHolds(a, b) || prefixHolds(b, a);
}

bool prefixBefore(const IpPrefix& a, const IpPrefix& b) {
    if (a.family != b.family) return a.family == IpFamily::V4;
    if (a.network != b.network) return a.network < b.network;
    // With equal networks the shorter prefix comes first, so a parent precedes a child that starts
    // at the same address.
    return a.length < b.length;
}

Plan::Plan(const Plan& other) : unknown_(other.unknown_) {
    roots_.reserve(other.roots_.size());
    for (const auto& root : other.roots_)
        roots_.push_back(root->clone());
}

Plan& Plan::operator=(const Plan& other) {
    // Clones into a temporary and moves it in, so a clone that throws leaves this plan as it was.
    if (this != &other) *this = Plan(other);
    return *this;
}

namespace {

// The stored child of node that holds address, or nullptr.
const PlanNode* storedChildHolding(const PlanNode& node, U128 address) {
    // Children are sorted and do not overlap, so only the last child starting at or before address
    // can hold it; upper_bound finds the first child past address.
    const auto& children = node.children;
    auto after =
        std::upper_bound(children.begin(), children.end(), address,
                         [](U128 a, const auto& child) { return a < child->prefix.network; });
    if (after == children.begin()) return nullptr;
    const PlanNode* candidate = std::prev(after)->get();
    return candidate->prefix.contains({node.prefix.family, address}) ? candidate : nullptr;
}

} // namespace

ChildView childHolding(const PlanNode& node, U128 address) {
    if (const PlanNode* stored = storedChildHolding(node, address)) return {stored->prefix, stored};
    const IpFamily family = node.prefix.family;
    if (node.splitLength > 0) {
        const int partBits = addressBits(family) - node.splitLength;
        return {{family, address & ~lowOnes(partBits), node.splitLength}, nullptr};
    }
    // Between placed children: the gap around address, covered by the fewest aligned blocks.
    const auto& children = node.children;
    auto after =
        std::upper_bound(children.begin(), children.end(), address,
                         [](U128 a, const auto& child) { return a < child->prefix.network; });
    const U128 low = after == children.begin() ? node.prefix.network
                                               : (*std::prev(after))->prefix.lastAddress() + 1;
    const U128 high =
        after == children.end() ? node.prefix.lastAddress() : (*after)->prefix.network - 1;
    IpPrefix found;
    forEachCoverBlock(family, low, high, [&](const IpPrefix& block) {
        // Returning false once the holding block is found stops the walk.
        if (!block.contains({family, address})) return true;
        found = block;
        return false;
    });
    return {found, nullptr};
}

namespace {

const PlanNode* rootHolding(const std::vector<std::unique_ptr<PlanNode>>& roots,
                            const IpPrefix& prefix) {
    for (const auto& root : roots)
        if (prefixHolds(root->prefix, prefix)) return root.get();
    return nullptr;
}

} // namespace

const PlanNode* Plan::rootOf(const IpPrefix& prefix) const {
    return rootHolding(roots_, prefix);
}

const PlanNode* Plan::storedHolder(const IpPrefix& prefix) const {
    const PlanNode* node = rootHolding(roots_, prefix);
    // Descends only through stored children and stops where none holds the whole prefix, so the
    // result is a stored node even when prefix is a free leaf below it.
    while (node && node->prefix.length < prefix.length) {
        const PlanNode* child = storedChildHolding(*node, prefix.network);
        if (!child || !prefixHolds(child->prefix, prefix)) break;
        node = child;
    }
    return node;
}

const PlanNode* Plan::stored(const IpPrefix& prefix) const {
    const PlanNode* holder = storedHolder(prefix);
    return holder && holder->prefix == prefix ? holder : nullptr;
}

PlanNode* Plan::stored(const IpPrefix& prefix) {
    return const_cast<PlanNode*>(std::as_const(*this).stored(prefix));
}

std::optional<ChildView> viewOf(const Plan& plan, const IpPrefix& prefix) {
    const PlanNode* root = plan.rootOf(prefix);
    if (!root) return std::nullopt;
    ChildView view{root->prefix, root};
    // Steps down one child at a time and fails once the walk reaches prefix's length or a leaf,
    // stored or free, that is not prefix; so a prefix inside a free block is not a node.
    while (view.prefix != prefix) {
        if (view.prefix.length >= prefix.length || !view.node || view.node->isLeaf())
            return std::nullopt;
        view = childHolding(*view.node, prefix.network);
    }
    return view;
}

bool Plan::isNode(const IpPrefix& prefix) const {
    return viewOf(*this, prefix).has_value();
}

std::optional<AddressHolder> findAddress(const Plan& plan, const IpAddress& address) {
    const PlanNode* root =
        plan.rootOf({address.family, address.value, addressBits(address.family)});
    if (!root) return std::nullopt;
    AddressHolder holder{{root->prefix, root}, {}};
    // path gathers every stored node that has children or is split; the loop ends at a free leaf
    // (null node) or at a stored leaf.
    while (holder.leaf.node && !holder.leaf.node->isLeaf()) {
        holder.path.push_back(holder.leaf.node);
        holder.leaf = childHolding(*holder.leaf.node, address.value);
    }
    return holder;
}

bool listChildren(const PlanNode& node, const std::function<bool(const ChildView&)>& visit) {
    const IpFamily family = node.prefix.family;
    if (node.splitLength > 0) {
        const int partBits = addressBits(family) - node.splitLength;
        const U128 partSize = U128{1} << partBits;
        const U128 lastPart = node.prefix.lastAddress() & ~lowOnes(partBits);
        // Free parts from 'from' up to (not including) 'to', or to the last part.
        const auto freeParts = [&](U128 from, const PlanNode* until) {
            for (U128 at = from;; at += partSize) {
                if (until ? at == until->prefix.network : at > lastPart) return true;
                if (!visit({{family, at, node.splitLength}, nullptr})) return false;
                if (!until && at == lastPart) return true;
            }
        };
        U128 next = node.prefix.network;
        bool pastEnd = false; // the last part was a stored child
        for (const auto& child : node.children) {
            if (!freeParts(next, child.get()) || !visit({child->prefix, child.get()})) return false;
            // When the last stored child is the last part, next lies past the node (at the top of
            // the IPv6 space it wraps to 0), so no trailing free parts are listed.
            pastEnd = child->prefix.network == lastPart;
            next = child->prefix.network + partSize;
        }
        return pastEnd || freeParts(next, nullptr);
    }
    U128 low = node.prefix.network;
    for (const auto& child : node.children) {
        // No gap when the child starts at low; otherwise the gap up to the child is listed as
        // cover blocks, and a visitor's false ends the listing.
        if (child->prefix.network != low &&
            !forEachCoverBlock(family, low, child->prefix.network - 1, [&](const IpPrefix& block) {
                return visit({block, nullptr});
            }))
            return false;
        if (!visit({child->prefix, child.get()})) return false;
        low = child->prefix.lastAddress() + 1;
    }
    const PlanNode* last = node.children.empty() ? nullptr : node.children.back().get();
    // No trailing gap when the last child ends with the node; this also keeps a low that wrapped
    // past the top address from being used.
    if (!last || last->prefix.lastAddress() == node.prefix.lastAddress()) return true;
    return forEachCoverBlock(family, low, node.prefix.lastAddress(), [&](const IpPrefix& block) {
        return visit({block, nullptr});
    });
}

bool listChildRuns(const PlanNode& node, const std::function<bool(const ChildRun&)>& visit) {
    if (node.splitLength == 0)
        return listChildren(node, [&](const ChildView& child) { return visit({child, 1}); });
    const IpFamily family = node.prefix.family;
    const int partBits = addressBits(family) - node.splitLength;
    const U128 lastPart = node.prefix.lastAddress() & ~lowOnes(partBits);
    U128 next = node.prefix.network;
    for (const auto& child : node.children) {
        // Counts the free parts before the child by shifting the address difference: a /24 split
        // into /26 with a stored child at .64 gives a run of one before it and a run of two after
        // it.
        const U128 count = (child->prefix.network - next) >> partBits;
        if (!count.isZero() && !visit({{{family, next, node.splitLength}, nullptr}, count}))
            return false;
        if (!visit({{child->prefix, child.get()}, 1})) return false;
        next = child->prefix.network + (U128{1} << partBits);
    }
    if (!node.children.empty() && node.children.back()->prefix.network == lastPart) return true;
    // A split of ::/0 into /128s holds 2^128 parts: the count then reads 0.
    return visit(
        {{{family, next, node.splitLength}, nullptr}, ((lastPart - next) >> partBits) + 1});
}

namespace {

bool leavesBelow(const ChildView& view, int depth,
                 const std::function<bool(const ChildView&, int)>& visit) {
    if (!view.node || view.node->isLeaf()) return visit(view, depth);
    return listChildren(
        *view.node, [&](const ChildView& child) { return leavesBelow(child, depth + 1, visit); });
}

U128 usedBelow(const PlanNode& node) {
    // Only assigned stored leaves count; the unstored parts of a split add nothing, so a split
    // node with no stored children reports 0 used.
    if (node.isLeaf()) return node.assigned ? node.prefix.addressCount() : U128{};
    U128 used;
    for (const auto& child : node.children)
        used += usedBelow(*child);
    return used;
}

bool availableLeaf(const PlanNode& node) {
    return node.isLeaf() && !node.assigned && !node.fields.any();
}

// Free runs under node in address order.
void collectFree(const PlanNode& node, std::vector<FreeRun>& runs) {
    if (node.isLeaf()) {
        if (availableLeaf(node)) runs.push_back({node.prefix, 1});
        return;
    }
    const IpFamily family = node.prefix.family;
    if (node.splitLength > 0) {
        const int partBits = addressBits(family) - node.splitLength;
        U128 next = node.prefix.network;
        const auto gap = [&](U128 end) { // parts from next up to end (exclusive, wrapping)
            const U128 count = (end - next) >> partBits;
            if (!count.isZero()) runs.push_back({{family, next, node.splitLength}, count});
        };
        for (const auto& child : node.children) {
            gap(child->prefix.network);
            collectFree(*child, runs);
            next = child->prefix.network + (U128{1} << partBits);
        }
        const U128 lastPart = node.prefix.lastAddress() & ~lowOnes(partBits);
        const bool pastEnd =
            !node.children.empty() && node.children.back()->prefix.network == lastPart;
        // A split of ::/0 into /128s holds 2^128 parts: the count then reads 0.
        if (!pastEnd)
            runs.push_back({{family, next, node.splitLength}, ((lastPart - next) >> partBits) + 1});
        return;
    }
    // For placed children, stored ones are searched recursively, and each cover block of a gap is
    // a free run of its own.
    listChildren(node, [&](const ChildView& child) {
        if (child.node)
            collectFree(*child.node, runs);
        else
            runs.push_back({child.prefix, 1});
        return true;
    });
}

} // namespace

bool listLeaves(const PlanNode& node,
                const std::function<bool(const ChildView&, int depth)>& visit) {
    return leavesBelow({node.prefix, &node}, 0, visit);
}

double NodeUsage::percent() const {
    // A total of 0 stands for 2^128, the size of ::/0, written out as a double.
    const double all = total.isZero() ? 340282366920938463463374607431768211456.0 : toDouble(total);
    return toDouble(used) * 100.0 / all;
}

NodeUsage usageOf(const ChildView& node) {
    return {node.node ? usedBelow(*node.node) : U128{}, node.prefix.addressCount()};
}

std::vector<FreeRun> freeBlocksOf(const ChildView& node) {
    std::vector<FreeRun> runs;
    // A free listed leaf or an unassigned stored leaf is returned whole, as a single run of its
    // own prefix.
    if (!node.node || (node.node->isLeaf() && !node.node->assigned))
        runs.push_back({node.prefix, 1});
    else
        collectFree(*node.node, runs);
    // Sorting by ascending length puts the largest blocks first; the stable sort keeps the address
    // order from collectFree among blocks of the same length.
    std::stable_sort(runs.begin(), runs.end(), [](const FreeRun& a, const FreeRun& b) {
        return a.first.length < b.first.length;
    });
    return runs;
}

} // namespace pelmora
