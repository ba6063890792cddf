#pragma once
// A network plan an administrator keeps: root networks (IPv4 or IPv6 prefixes that do not
// overlap), each the root of a tree whose children tile their parent exactly. A leaf is free
// or assigned; any node may carry a name, a note, a colour and a VLAN.
//
// Only nodes that carry something are stored. A node split into equal parts keeps just the
// parts someone named, assigned or split further; the others are free leaves made when they
// are listed, so a /32 split into 2^32 /64s is one node. A node whose children were placed
// one by one (by next, VLSM or import) keeps those children, and the addresses between them
// are free leaves: the fewest aligned blocks that cover each gap.

#include "core/ip_prefix.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelmora {

struct NodeFields {
    std::string name;                    // need not be unique
    std::string note;                    // may hold line breaks
    std::optional<std::uint32_t> colour; // 0xRRGGBB
    std::optional<int> vlan;             // 1 to 4094

    bool any() const { return !name.empty() || !note.empty() || colour || vlan; }
    friend bool operator==(const NodeFields&, const NodeFields&) = default;
};

inline constexpr int kMinVlan = 1;
inline constexpr int kMaxVlan = 4094;
inline constexpr std::size_t kMaxNameBytes = 1024;
inline constexpr std::size_t kMaxNoteBytes = 65536;

// What is wrong with fields a user gave, in the program's Chinese; empty when nothing is.
// Names and notes are UTF-8 without control characters (a note may hold line breaks and
// tabs).
std::optional<Message> fieldsProblem(const NodeFields& fields);
// "#rrggbb" or "#RRGGBB"; empty for anything else.
std::optional<std::uint32_t> parseColour(std::string_view text);
std::string formatColour(std::uint32_t colour); // "#3366cc"

// Members of a file's object this version does not know, kept for the next save: the key and
// the value's JSON text.
using UnknownMembers = std::vector<std::pair<std::string, std::string>>;

struct PlanNode {
    IpPrefix prefix;
    NodeFields fields;
    bool assigned = false; // leaves only
    // Above prefix.length: split into equal parts of this length, of which children holds
    // the stored ones. 0: children (if any) were placed one by one.
    int splitLength = 0;
    std::vector<std::unique_ptr<PlanNode>> children; // in address order
    UnknownMembers unknown;

    bool isLeaf() const { return splitLength == 0 && children.empty(); }
    // Something a join would lose: fields, an assignment, or stored children.
    bool carriesData() const { return fields.any() || assigned; }
    std::unique_ptr<PlanNode> clone() const;
};

// One child as listed: stored (node set) or a free leaf made for the listing.
struct ChildView {
    IpPrefix prefix;
    const PlanNode* node = nullptr;
};

class Plan {
public:
    Plan() = default;
    Plan(const Plan& other);
    Plan& operator=(const Plan& other);
    Plan(Plan&&) = default;
    Plan& operator=(Plan&&) = default;

    const std::vector<std::unique_ptr<PlanNode>>& roots() const { return roots_; }
    std::vector<std::unique_ptr<PlanNode>>& roots() { return roots_; }
    const UnknownMembers& unknown() const { return unknown_; }
    UnknownMembers& unknown() { return unknown_; }

    // The stored node of exactly that prefix, or nullptr.
    const PlanNode* stored(const IpPrefix& prefix) const;
    PlanNode* stored(const IpPrefix& prefix);
    // The deepest stored node that holds prefix (itself included), or nullptr outside every
    // root.
    const PlanNode* storedHolder(const IpPrefix& prefix) const;
    // True when prefix is a node of the plan, stored or listed.
    bool isNode(const IpPrefix& prefix) const;
    // The root that holds prefix, or nullptr.
    const PlanNode* rootOf(const IpPrefix& prefix) const;

private:
    std::vector<std::unique_ptr<PlanNode>> roots_; // IPv4 first, then by address
    UnknownMembers unknown_;
};

bool prefixHolds(const IpPrefix& outer, const IpPrefix& inner); // inner lies in outer
bool prefixesOverlap(const IpPrefix& a, const IpPrefix& b);
// The order nodes are kept and listed in: IPv4 before IPv6, then by address, a parent before
// its children.
bool prefixBefore(const IpPrefix& a, const IpPrefix& b);

// The children of node in address order. visit returns false to stop; listChildren then
// returns false too. Free leaves are made as they are visited: listing stops when asked,
// whatever their number.
bool listChildren(const PlanNode& node, const std::function<bool(const ChildView&)>& visit);

// The children of node in address order with the free parts of a split between two stored
// ones as one run: what a listing of a node split into 2^32 parts shows without making them.
struct ChildRun {
    ChildView first;
    U128 count; // 1 but for a run of free parts
};
bool listChildRuns(const PlanNode& node, const std::function<bool(const ChildRun&)>& visit);

// The child of node (which is no leaf) that holds address (which lies in node).
ChildView childHolding(const PlanNode& node, U128 address);

// Every leaf under node (node itself when it is a leaf) in address order, with its depth
// below node (0 for node itself); visit returns false to stop.
bool listLeaves(const PlanNode& node,
                const std::function<bool(const ChildView&, int depth)>& visit);

// Where an address lies: the leaf that holds it and the stored nodes above it, root first.
struct AddressHolder {
    ChildView leaf;
    std::vector<const PlanNode*> path;
};
std::optional<AddressHolder> findAddress(const Plan& plan, const IpAddress& address);

// The listed node of that prefix: stored, or a free leaf when the plan lists one there.
std::optional<ChildView> viewOf(const Plan& plan, const IpPrefix& prefix);

// Addresses in assigned leaves, and all the node's addresses (0 stands for 2^128: ::/0).
struct NodeUsage {
    U128 used;
    U128 total;
    double percent() const;
};
NodeUsage usageOf(const ChildView& node);

// The free leaves of a node that new blocks may go into (free and carrying nothing, or the
// node itself when it is a free leaf): runs of equal free parts of one split are one entry.
// Largest blocks first, then by address.
struct FreeRun {
    IpPrefix first;
    U128 count; // consecutive blocks of first's length
};
std::vector<FreeRun> freeBlocksOf(const ChildView& node);

} // namespace pelmora
