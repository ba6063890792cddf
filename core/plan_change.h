#pragma once
// What an edit of a plan changed, kept so that it can be undone and done again exactly: the
// stored node at a prefix before and after, or a node's fields before and after.

#include "core/plan.h"

#include <memory>
#include <vector>

namespace pelmora {

struct PlanEdit {
    IpPrefix at;
    // Whole nodes: what was stored at 'at' and what is stored there after (null: nothing).
    bool wholeNode = true;
    std::shared_ptr<const PlanNode> before, after;
    // Fields only, for a node with many children that keeps them.
    NodeFields fieldsBefore, fieldsAfter;
    bool assignedBefore = false, assignedAfter = false;
};

struct PlanChange {
    std::vector<PlanEdit> edits;  // in the order they were made
    std::vector<IpPrefix> placed; // the blocks next, VLSM or import placed, in their order
    bool empty() const { return edits.empty(); }
};

// How many more addresses lie in assigned leaves at and under edit.at once the edit is made:
// what every node above it gains (modulo 2^128, so that a loss wraps and adds back exactly).
U128 usedChange(const PlanEdit& edit);

// Makes the edits again, in order (redo), or takes them back, last first (undo). The plan must
// be as the change found it, or left it.
void redoChange(Plan& plan, const PlanChange& change);
void undoChange(Plan& plan, const PlanChange& change);

// Edits made on a plan as they are recorded.
class ChangeRecorder {
public:
    explicit ChangeRecorder(Plan& plan) : plan_(plan) {}
    // Puts node (or nothing) where the stored node of 'at' is, or would be.
    void replace(const IpPrefix& at, std::unique_ptr<PlanNode> node);
    void setFields(const IpPrefix& at, const NodeFields& fields, bool assigned);
    void place(const IpPrefix& block) { change_.placed.push_back(block); }
    // Takes back every edit so far.
    void undoAll();
    PlanChange take() { return std::move(change_); }

private:
    Plan& plan_;
    PlanChange change_;
};

} // namespace pelmora
