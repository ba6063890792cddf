/*
 * Each public edit first checks its input against the plan and refuses with a PlanEditRefusal
 * without touching anything; otherwise it makes its edits through a ChangeRecorder and returns the
 * recorded PlanChange. Placing blocks runs through two searches: lowestFree finds the lowest
 * aligned free room below a node for allocateNext, and importPlace finds where a given prefix fits
 * for importBlocks. placeBlock turns either result into edits. After fields or children go,
 * pruneFrom removes stored leaves left carrying nothing, walking upward but never removing a root.
 * importBlocks is the only edit that can change the plan and then refuse, and it takes its edits
 * back with undoAll before refusing.
 */
#include "core/plan_edits.h"

#include "core/message_format.h"
#include "core/messages.h"
#include "core/plan_messages.h"
#include "core/prefix_blocks.h"
#include "core/terminal_text.h"

#include <algorithm>

namespace pelmora {

namespace {

// Fills the pattern with the values; a plain refusal carries no per-item problems.
PlanEditRefusal refusal(const MessageText& pattern, std::initializer_list<MessageValue> values) {
    return {fillMessage(pattern, values), {}};
}

std::unique_ptr<PlanNode> leafNode(const IpPrefix& prefix, NodeFields fields, bool assigned) {
    auto node = std::make_unique<PlanNode>();
    node->prefix = prefix;
    node->fields = std::move(fields);
    node->assigned = assigned;
    return node;
}

// The node at view with its own fields (and unknown members), no children and no assignment:
// what a free leaf is before it is split or given children.
std::unique_ptr<PlanNode> bareCopy(const ChildView& view) {
    auto node = leafNode(view.prefix, view.node ? view.node->fields : NodeFields{}, false);
    if (view.node) node->unknown = view.node->unknown;
    return node;
}

// Prefixes of stored nodes below node that a join or removal would lose, at most a few.
void dataBelow(const PlanNode& node, std::vector<std::string>& found) {
    for (const auto& child : node.children) {
        // The count is checked before each child, so at most five prefixes are gathered however
        // deep the walk goes.
        if (found.size() >= 5) return;
        if (child->carriesData()) {
            const std::string name = child->fields.name;
            found.push_back(formatPrefix(child->prefix) + (name.empty() ? "" : "（" + name + "）"));
        }
        dataBelow(*child, found);
    }
}

std::optional<PlanEditRefusal> refuseDataBelow(const PlanNode& node) {
    std::vector<std::string> found;
    dataBelow(node, found);
    // Nothing found means nothing would be lost, so the edit may go ahead.
    if (found.empty()) return std::nullopt;
    Message list;
    for (const auto& item : found) {
        // The separator goes before every item but the first; items are compared by address within
        // the vector.
        if (&item != &found.front()) list += msg::kListSeparator;
        list += Message(item, item);
    }
    return refusal(msg::kCarriesData, {formatPrefix(node.prefix), list});
}

// Only the fields the update sets change. For colour and vlan, a set outer optional that holds
// none clears the value.
NodeFields updated(NodeFields fields, const FieldsUpdate& update) {
    if (update.name) fields.name = *update.name;
    if (update.note) fields.note = *update.note;
    if (update.colour) fields.colour = *update.colour;
    if (update.vlan) fields.vlan = *update.vlan;
    return fields;
}

// A stored leaf that carries nothing goes, and so does each node above that is left so; the
// roots stay.
void pruneFrom(Plan& plan, ChangeRecorder& recorder, IpPrefix at) {
    while (true) {
        const PlanNode* node = plan.stored(at);
        // The walk stops at the first node that still matters: a missing node, one with children,
        // one carrying fields or an assignment, or one holding unknown members it must keep.
        if (!node || !node->isLeaf() || node->carriesData() || !node->unknown.empty()) return;
        const PlanNode* root = plan.rootOf(at);
        // A root is never pruned, even when it carries nothing.
        if (root == node) return;
        // The deepest stored node holding the prefix one bit shorter is the node directly above.
        // After the removal that node is checked in turn, since losing its last child may leave it
        // an empty leaf.
        const PlanNode* parent = plan.storedHolder({at.family, at.network, at.length - 1});
        recorder.replace(at, nullptr);
        if (!parent) return;
        at = parent->prefix;
    }
}

// Where a new block goes: into the free leaf 'leaf' (whose network it shares when it is the
// leaf's first block), or straight into a gap of a node whose children were placed.
struct Placement {
    IpPrefix block;
    ChildView leaf; // a free leaf that holds block, when it goes into one
    bool intoGap = false;
};

// The first block of length, aligned, in [low, high], if there is room.
std::optional<U128> alignedIn(IpFamily family, U128 low, U128 high, int length) {
    const int hostBits = addressBits(family) - length;
    const U128 mask = lowOnes(hostBits);
    const U128 start = (low & mask).isZero() ? low : (low | mask) + 1;
    if (start < low || start > high || high - start < mask) return std::nullopt;
    return start;
}

std::optional<Placement> lowestFree(const ChildView& view, int length, bool isTarget) {
    const IpFamily family = view.prefix.family;
    // A missing node is an unstored free part. A stored leaf is usable when it is unassigned and,
    // unless it is the node asked for, carries no fields, so leaves named for others are passed
    // over. The block takes the leaf's own network, its lowest address.
    if (!view.node || view.node->isLeaf()) {
        const bool available =
            !view.node || (!view.node->assigned && (isTarget || !view.node->fields.any()));
        // The leaf must be at least as large as the block, meaning its length is no greater than
        // the block's.
        if (!available || view.prefix.length > length) return std::nullopt;
        return Placement{{family, view.prefix.network, length}, view, false};
    }
    const PlanNode& node = *view.node;
    if (node.splitLength > length) return std::nullopt; // every part is smaller than the block
    std::optional<Placement> found;
    if (node.splitLength > 0) {
        // The first part not stored is free; stored ones are searched on the way.
        listChildren(node, [&](const ChildView& child) {
            found = lowestFree(child, length, false);
            // Returning false stops listChildren at the first part that yields a placement, which
            // is the lowest one.
            return !found;
        });
        return found;
    }
    // Placed children are sorted and need not touch. low tracks the first address after the last
    // child seen, so the space before the first child, each space between children and the space
    // after the last are tried as gaps in address order, alternating with searches inside each
    // child.
    U128 low = node.prefix.network;
    const auto gap = [&](U128 high) {
        if (const auto start = alignedIn(family, low, high, length))
            found = Placement{{family, *start, length}, {}, true};
        return found.has_value();
    };
    for (const auto& child : node.children) {
        // A gap exists only when the child does not start at low, and a fit there is lower than
        // anything inside the child.
        if (child->prefix.network != low && gap(child->prefix.network - 1)) return found;
        if ((found = lowestFree({child->prefix, child.get()}, length, false))) return found;
        low = child->prefix.lastAddress() + 1;
    }
    // This is the room after the last child, up to the node's last address.
    if (node.children.back()->prefix.lastAddress() != node.prefix.lastAddress())
        gap(node.prefix.lastAddress());
    return found;
}

// Puts an assigned block into the plan at placement.
void placeBlock(ChangeRecorder& recorder, const Placement& placement, const std::string& name) {
    const IpPrefix& block = placement.block;
    NodeFields fields;
    fields.name = name;
    // There are three cases. A gap gets a new assigned leaf. A block that fills the leaf exactly
    // makes the leaf itself assigned. A smaller block turns the leaf into a node whose one placed
    // child is the block, with the rest of the leaf staying free as gaps.
    if (placement.intoGap) {
        recorder.replace(block, leafNode(block, std::move(fields), true));
    } else if (placement.leaf.prefix == block) {
        if (placement.leaf.node) {
            // Keeps the leaf's other fields and replaces only the name.
            recorder.setFields(block, updated(placement.leaf.node->fields, {name, {}, {}, {}}),
                               true);
        } else {
            recorder.replace(block, leafNode(block, std::move(fields), true));
        }
    } else {
        auto holder = bareCopy(placement.leaf);
        holder->children.push_back(leafNode(block, std::move(fields), true));
        recorder.replace(placement.leaf.prefix, std::move(holder));
    }
    // Recorded for every placement, so change.placed lists blocks in the order they were placed.
    recorder.place(block);
}

std::string described(const PlanNode& node) {
    const std::string& name = node.fields.name;
    return formatPrefix(node.prefix) + (name.empty() ? "" : "（" + name + "）");
}

Message overlapWith(const std::string& text, const PlanNode& node) {
    // The message is picked by what the block ran into: an assigned leaf, a node with children, or
    // any other node.
    if (node.isLeaf() && node.assigned)
        return fillMessage(msg::kOverlapsAssigned, {text, described(node)});
    if (!node.isLeaf()) return fillMessage(msg::kOverlapsSplit, {text, described(node)});
    return fillMessage(msg::kOverlapsNode, {text, described(node)});
}

// Where an imported block goes, or what it runs into.
std::variant<Placement, Message> importPlace(const Plan& plan, const IpPrefix& block) {
    const std::string text = formatPrefix(block);
    const PlanNode* root = plan.rootOf(block);
    if (!root) return fillMessage(msg::kOutsideRoots, {text});
    ChildView view{root->prefix, root};
    while (true) {
        // A free leaf or unstored part that holds the block takes it, whatever fields the leaf
        // carries; only an assigned leaf refuses.
        if (!view.node || view.node->isLeaf()) {
            if (view.node && view.node->assigned) return overlapWith(text, *view.node);
            return Placement{block, view, false};
        }
        const PlanNode& node = *view.node;
        // A block equal to a node with children would cover those children.
        if (view.prefix == block) return overlapWith(text, node);
        if (node.splitLength > 0) {
            // Parts smaller than the block mean it would cover several parts. E.g. a /24 split
            // into /26 parts with a /25 block: 26 > 25, so it is refused.
            if (node.splitLength > block.length)
                return fillMessage(msg::kSpansParts, {text, formatPrefix(view.prefix),
                                                      std::to_string(node.splitLength)});
            view = childHolding(node, block.network);
            continue;
        }
        // Placed children: one holds the block, or the block holds some, or it is in a gap.
        const auto& children = node.children;
        // Among children sorted by network, the only one that can hold the block is the last one
        // starting at or before it.
        auto after = std::upper_bound(children.begin(), children.end(), block.network,
                                      [](U128 a, const auto& c) { return a < c->prefix.network; });
        if (after != children.begin() && prefixHolds((*std::prev(after))->prefix, block)) {
            const PlanNode* holder = std::prev(after)->get();
            view = {holder->prefix, holder};
            continue;
        }
        // Prefixes either nest or are disjoint. With no child holding the block, any overlap is a
        // child starting inside it: the first child at or after its network, if that child starts
        // no later than the block's last address.
        auto inside = std::lower_bound(children.begin(), children.end(), block.network,
                                       [](const auto& c, U128 a) { return c->prefix.network < a; });
        if (inside != children.end() && (*inside)->prefix.network <= block.lastAddress())
            return overlapWith(text, **inside);
        // The block goes straight into free space between children, with no leaf to change.
        return Placement{block, {}, true};
    }
}

} // namespace

PlanResult addRoot(Plan& plan, const IpPrefix& prefix, const NodeFields& fields) {
    // Every root is checked, so roots never overlap one another.
    for (const auto& root : plan.roots())
        if (prefixesOverlap(root->prefix, prefix))
            return refusal(msg::kRootOverlaps, {formatPrefix(prefix), formatPrefix(root->prefix)});
    if (auto problem = fieldsProblem(fields)) return PlanEditRefusal{*problem, {}};
    ChangeRecorder recorder(plan);
    recorder.replace(prefix, leafNode(prefix, fields, false));
    return recorder.take();
}

PlanResult removeRoot(Plan& plan, const IpPrefix& prefix, bool force) {
    const PlanNode* root = plan.stored(prefix);
    // Only a top-level stored node counts; a stored inner node at the prefix is refused as well.
    if (!root || plan.rootOf(prefix) != root)
        return refusal(msg::kNotARoot, {formatPrefix(prefix)});
    if (!force)
        if (auto refused = refuseDataBelow(*root)) return *refused;
    ChangeRecorder recorder(plan);
    recorder.replace(prefix, nullptr);
    return recorder.take();
}

std::optional<int> lengthForParts(const IpPrefix& prefix, U128 count) {
    // Zero parts has no length.
    if (count.isZero()) return std::nullopt;
    const int length = prefix.length + bitsToCount(count);
    // Refused when the parts would be longer than the family allows, or when no bits are added.
    if (length > addressBits(prefix.family) || length == prefix.length) return std::nullopt;
    return length;
}

PlanResult splitNode(Plan& plan, const IpPrefix& at, int length) {
    const auto view = viewOf(plan, at);
    if (!view) return refusal(msg::kNotANode, {formatPrefix(at)});
    // Only a leaf, stored or not, can be split. The new node keeps its fields and unknown members,
    // drops any assignment, and starts with no stored children.
    if (view->node && !view->node->isLeaf()) return refusal(msg::kNotALeaf, {formatPrefix(at)});
    if (length <= at.length || length > addressBits(at.family))
        return refusal(msg::kSplitLength, {formatPrefix(at), std::to_string(at.length + 1),
                                           std::to_string(addressBits(at.family))});
    auto node = bareCopy(*view);
    node->splitLength = length;
    ChangeRecorder recorder(plan);
    recorder.replace(at, std::move(node));
    return recorder.take();
}

PlanResult joinNode(Plan& plan, const IpPrefix& at, bool force) {
    const auto view = viewOf(plan, at);
    if (!view) return refusal(msg::kNotANode, {formatPrefix(at)});
    if (!view->node || view->node->isLeaf()) return refusal(msg::kNoChildren, {formatPrefix(at)});
    if (!force)
        if (auto refused = refuseDataBelow(*view->node)) return *refused;
    ChangeRecorder recorder(plan);
    // The node is replaced by a bare copy, which drops its whole subtree. Pruning then removes the
    // node too if it carries nothing and is not a root.
    recorder.replace(at, bareCopy(*view));
    pruneFrom(plan, recorder, at);
    return recorder.take();
}

namespace {

PlanResult changeFields(Plan& plan, const IpPrefix& at, const FieldsUpdate& update,
                        std::optional<bool> assigned) {
    const auto view = viewOf(plan, at);
    if (!view) return refusal(msg::kNotANode, {formatPrefix(at)});
    const bool leaf = !view->node || view->node->isLeaf();
    // Assigning applies only to leaves. An inner node is accepted only when the update gives a
    // name, which it then takes as a field.
    if (assigned && *assigned && !leaf && !update.name)
        return refusal(msg::kNotAssignableInner, {formatPrefix(at)});
    const NodeFields fields = updated(view->node ? view->node->fields : NodeFields{}, update);
    if (auto problem = fieldsProblem(fields)) return PlanEditRefusal{*problem, {}};
    // This reads as (leaf && assigned) ? *assigned : the stored assignment. So setFields, which
    // passes no assigned value, and any inner node keep what they had.
    const bool nowAssigned = leaf && assigned ? *assigned : view->node && view->node->assigned;
    ChangeRecorder recorder(plan);
    // A stored node takes the new fields in place, while an unstored part becomes a stored leaf.
    // Pruning afterwards removes it again if the update left it carrying nothing.
    if (view->node)
        recorder.setFields(at, fields, nowAssigned);
    else
        recorder.replace(at, leafNode(at, fields, nowAssigned));
    pruneFrom(plan, recorder, at);
    return recorder.take();
}

} // namespace

PlanResult assignNode(Plan& plan, const IpPrefix& at, const FieldsUpdate& update) {
    return changeFields(plan, at, update, true);
}

PlanResult setFields(Plan& plan, const IpPrefix& at, const FieldsUpdate& update) {
    return changeFields(plan, at, update, std::nullopt);
}

PlanResult freeLeaf(Plan& plan, const IpPrefix& at) {
    const auto view = viewOf(plan, at);
    if (!view) return refusal(msg::kNotANode, {formatPrefix(at)});
    if (view->node && !view->node->isLeaf()) return refusal(msg::kNotALeaf, {formatPrefix(at)});
    ChangeRecorder recorder(plan);
    // Returns an empty change, not a refusal.
    if (!view->node) return recorder.take(); // free already, and carrying nothing
    recorder.setFields(at, {}, false);
    pruneFrom(plan, recorder, at);
    return recorder.take();
}

PlanResult allocateNext(Plan& plan, const IpPrefix& at, int length, const std::string& name) {
    const auto view = viewOf(plan, at);
    if (!view) return refusal(msg::kNotANode, {formatPrefix(at)});
    // A length equal to the node's own asks for the whole node.
    if (length < at.length || length > addressBits(at.family))
        return refusal(msg::kBlockLength, {formatPrefix(at), std::to_string(at.length),
                                           std::to_string(addressBits(at.family))});
    NodeFields fields;
    fields.name = name;
    if (auto problem = fieldsProblem(fields)) return PlanEditRefusal{*problem, {}};
    // isTarget lets the node asked for be used even when it carries fields.
    const auto placement = lowestFree(*view, length, true);
    if (!placement)
        return refusal(msg::kNoFreeBlockOfLength, {formatPrefix(at), std::to_string(length)});
    ChangeRecorder recorder(plan);
    placeBlock(recorder, *placement, name);
    return recorder.take();
}

PlanResult fillVlsm(Plan& plan, const IpPrefix& at, const std::vector<HostNeed>& needs,
                    VlsmOptions options) {
    const auto view = viewOf(plan, at);
    if (!view) return refusal(msg::kNotANode, {formatPrefix(at)});
    // Unstored parts and stored unassigned leaves qualify, and fields on the leaf are kept.
    if (view->node && (!view->node->isLeaf() || view->node->assigned))
        return refusal(msg::kVlsmNeedsFreeLeaf, {formatPrefix(at)});
    const auto result = allocateVlsm(at, needs, options);
    if (const auto* refused = std::get_if<VlsmRefusal>(&result))
        return PlanEditRefusal{refused->message, {}};
    const auto& vlsm = std::get<VlsmPlan>(result);
    // Every name is checked before anything is recorded, so a refusal leaves the plan as it was.
    for (const VlsmBlock& block : vlsm.blocks) {
        NodeFields fields;
        fields.name = block.name;
        if (auto problem = fieldsProblem(fields)) return PlanEditRefusal{*problem, {}};
    }
    ChangeRecorder recorder(plan);
    // A single block covering the whole leaf assigns the leaf itself, keeping its other fields.
    if (vlsm.blocks.size() == 1 && vlsm.blocks[0].block == at) {
        NodeFields fields = view->node ? view->node->fields : NodeFields{};
        fields.name = vlsm.blocks[0].name;
        if (view->node)
            recorder.setFields(at, fields, true);
        else
            recorder.replace(at, leafNode(at, fields, true));
        recorder.place(at);
        return recorder.take();
    }
    // Otherwise the leaf becomes a node with placed children, one per block. They are in address
    // order, as the sorted sibling lists need, while change.placed keeps allocateVlsm's order.
    auto holder = bareCopy(*view);
    std::vector<const VlsmBlock*> byAddress;
    for (const VlsmBlock& block : vlsm.blocks)
        byAddress.push_back(&block);
    std::sort(byAddress.begin(), byAddress.end(), [](const VlsmBlock* a, const VlsmBlock* b) {
        return a->block.network < b->block.network;
    });
    for (const VlsmBlock* block : byAddress) {
        NodeFields fields;
        fields.name = block->name;
        holder->children.push_back(leafNode(block->block, std::move(fields), true));
    }
    recorder.replace(at, std::move(holder));
    for (const VlsmBlock& block : vlsm.blocks)
        recorder.place(block.block);
    return recorder.take();
}

PlanResult importBlocks(Plan& plan, const std::vector<ImportItem>& items) {
    ChangeRecorder recorder(plan);
    std::vector<Message> problems;
    // Each item is checked against the plan as it stands after earlier items were placed. So two
    // items that overlap show up as an overlap with the one placed first.
    for (const ImportItem& item : items) {
        NodeFields fields;
        fields.name = item.name;
        if (auto problem = fieldsProblem(fields)) {
            problems.push_back(
                fillMessage(msg::kBadImportName, {formatPrefix(item.prefix), *problem}));
            continue;
        }
        const auto place = importPlace(plan, item.prefix);
        if (const auto* problem = std::get_if<Message>(&place)) {
            problems.push_back(*problem);
            continue;
        }
        placeBlock(recorder, std::get<Placement>(place), item.name);
    }
    if (!problems.empty()) {
        // All problems are gathered first so that the refusal names each; then every placed block
        // is taken back.
        recorder.undoAll();
        return PlanEditRefusal{msg::kImportRefused, std::move(problems)};
    }
    return recorder.take();
}

namespace {

void nodesNamed(const PlanNode& node, std::string_view name, std::vector<IpPrefix>& found) {
    if (node.fields.name == name) found.push_back(node.prefix);
    for (const auto& child : node.children)
        nodesNamed(*child, name, found);
}

} // namespace

std::variant<IpPrefix, PlanEditRefusal> resolveNode(const Plan& plan, std::string_view text) {
    const auto prefix = parseIpPrefix(text);
    // Text that parses as a prefix is taken as a prefix only, never as a name.
    if (const auto* parsed = std::get_if<IpPrefix>(&prefix)) {
        if (!plan.isNode(*parsed)) return refusal(msg::kNotANode, {formatPrefix(*parsed)});
        return *parsed;
    }
    std::vector<IpPrefix> found;
    // Names are matched exactly over every node, inner nodes included.
    for (const auto& root : plan.roots())
        nodesNamed(*root, text, found);
    if (found.size() == 1) return found.front();
    // The text as typed, with any control characters shown as escapes.
    const std::string shown = terminalText(text);
    if (found.empty()) return refusal(msg::kNoSuchName, {shown});
    Message list;
    // At most five prefixes are named, with an ellipsis when there are more.
    for (std::size_t i = 0; i < found.size() && i < 5; ++i) {
        if (i) list += msg::kListSeparator;
        list += Message(formatPrefix(found[i]), formatPrefix(found[i]));
    }
    if (found.size() > 5) list += Message("…", "…");
    return refusal(msg::kNameOnSeveral, {shown, list});
}

} // namespace pelmora
