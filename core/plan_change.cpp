/*
 * Records each edit of a plan as a PlanEdit and can replay it. ChangeRecorder applies an edit
 * through swapStored or setStoredFields and keeps what was there before. redoChange and undoChange
 * later walk the edits forward or backward through the same helpers. Whole-node edits use listFor
 * and positionIn, which find the sibling list and the slot a prefix belongs in, so each insertion
 * keeps its list ordered by prefixBefore. Recorded nodes are held as shared constant copies and
 * cloned on each replay, so a change can be undone and redone any number of times.
 */
#include "core/plan_change.h"

#include <algorithm>

namespace pelmora {

namespace {

using NodeList = std::vector<std::unique_ptr<PlanNode>>;

// The list the stored node of 'at' is, or would be, in: the children of the deepest stored
// node above it, or the roots.
NodeList& listFor(Plan& plan, const IpPrefix& at) {
    // A node holds 'at' only when it is strictly larger, so the search stops at the list where a
    // node equal to 'at' would sit, not inside that node.
    const auto holds = [&at](const PlanNode& node) {
        return node.prefix != at && prefixHolds(node.prefix, at);
    };
    NodeList* list = &plan.roots();
    PlanNode* holder = nullptr;
    for (const auto& root : plan.roots())
        if (holds(*root)) holder = root.get();
    while (holder) {
        list = &holder->children;
        auto after = std::upper_bound(list->begin(), list->end(), at.network,
                                      [](U128 a, const auto& n) { return a < n->prefix.network; });
        holder =
            after != list->begin() && holds(**std::prev(after)) ? std::prev(after)->get() : nullptr;
    }
    return *list;
}

NodeList::iterator positionIn(NodeList& list, const IpPrefix& at) {
    return std::lower_bound(list.begin(), list.end(), at, [](const auto& node, const IpPrefix& p) {
        return prefixBefore(node->prefix, p);
    });
}

std::unique_ptr<PlanNode> swapStored(Plan& plan, const IpPrefix& at,
                                     std::unique_ptr<PlanNode> node) {
    NodeList& list = listFor(plan, at);
    auto position = positionIn(list, at);
    std::unique_ptr<PlanNode> old;
    // An equal prefix is replaced, or erased when node is null. Otherwise a non-null node is
    // inserted and nothing is returned. A null node with no match changes nothing.
    if (position != list.end() && (*position)->prefix == at) {
        old = std::move(*position);
        if (node)
            *position = std::move(node);
        else
            list.erase(position);
    } else if (node) {
        list.insert(position, std::move(node));
    }
    return old;
}

void setStoredFields(Plan& plan, const IpPrefix& at, const NodeFields& fields, bool assigned) {
    PlanNode* node = plan.stored(at);
    node->fields = fields;
    node->assigned = assigned;
}

void redoEdit(Plan& plan, const PlanEdit& edit) {
    // Cloning leaves the recorded node untouched, so the same change can be redone again later.
    if (edit.wholeNode)
        swapStored(plan, edit.at, edit.after ? edit.after->clone() : nullptr);
    else
        setStoredFields(plan, edit.at, edit.fieldsAfter, edit.assignedAfter);
}

void undoEdit(Plan& plan, const PlanEdit& edit) {
    if (edit.wholeNode)
        swapStored(plan, edit.at, edit.before ? edit.before->clone() : nullptr);
    else
        setStoredFields(plan, edit.at, edit.fieldsBefore, edit.assignedBefore);
}

} // namespace

U128 usedChange(const PlanEdit& edit) {
    if (!edit.wholeNode) {
        if (edit.assignedBefore == edit.assignedAfter) return U128{};
        const U128 count = edit.at.addressCount();
        return edit.assignedAfter ? count : U128{} - count;
    }
    // Nothing stored is a free leaf, or no node at all: no assigned addresses either way.
    const auto used = [&](const std::shared_ptr<const PlanNode>& node) {
        return node ? usageOf({edit.at, node.get()}).used : U128{};
    };
    return used(edit.after) - used(edit.before);
}

void redoChange(Plan& plan, const PlanChange& change) {
    for (const PlanEdit& edit : change.edits)
        redoEdit(plan, edit);
}

void undoChange(Plan& plan, const PlanChange& change) {
    // Undo runs last first, since each edit was made on the plan the earlier ones left.
    for (auto edit = change.edits.rbegin(); edit != change.edits.rend(); ++edit)
        undoEdit(plan, *edit);
}

void ChangeRecorder::replace(const IpPrefix& at, std::unique_ptr<PlanNode> node) {
    PlanEdit edit;
    edit.at = at;
    // The copy is taken before node is moved into the plan, so later edits of the stored node do
    // not reach the record.
    edit.after = node ? std::shared_ptr<const PlanNode>(node->clone()) : nullptr;
    edit.before = swapStored(plan_, at, std::move(node));
    change_.edits.push_back(std::move(edit));
}

void ChangeRecorder::setFields(const IpPrefix& at, const NodeFields& fields, bool assigned) {
    // A node must be stored at 'at': it is dereferenced unchecked here and in setStoredFields.
    const PlanNode* node = plan_.stored(at);
    PlanEdit edit;
    edit.at = at;
    edit.wholeNode = false;
    edit.fieldsBefore = node->fields;
    edit.assignedBefore = node->assigned;
    edit.fieldsAfter = fields;
    edit.assignedAfter = assigned;
    setStoredFields(plan_, at, fields, assigned);
    change_.edits.push_back(std::move(edit));
}

void ChangeRecorder::undoAll() {
    undoChange(plan_, change_);
    change_ = {};
}

} // namespace pelmora
