#pragma once
// Every way a plan is edited. Each either changes the plan and returns what it changed (for
// undo), or refuses with a message and changes nothing.

#include "core/message_format.h"
#include "core/plan.h"
#include "core/plan_change.h"
#include "core/vlsm.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pelmora {

struct PlanEditRefusal {
    Message message;               // the program's message
    std::vector<Message> problems; // import: one line per prefix at fault
};

using PlanResult = std::variant<PlanChange, PlanEditRefusal>;

// Fields to set; those left empty keep their value.
struct FieldsUpdate {
    std::optional<std::string> name;
    std::optional<std::string> note;
    std::optional<std::optional<std::uint32_t>> colour; // a value, or none to clear it
    std::optional<std::optional<int>> vlan;
};

PlanResult addRoot(Plan& plan, const IpPrefix& prefix, const NodeFields& fields = {});
// Refused when a node below the root carries fields or an assignment, unless forced.
PlanResult removeRoot(Plan& plan, const IpPrefix& prefix, bool force);

// A leaf into equal parts of a length. An assigned leaf is no longer assigned once split.
PlanResult splitNode(Plan& plan, const IpPrefix& node, int length);
// The length that makes at least count parts of prefix, if there is one.
std::optional<int> lengthForParts(const IpPrefix& prefix, U128 count);

// The node's subtree goes and it is a leaf again. Refused when a node below carries fields or
// an assignment, unless forced.
PlanResult joinNode(Plan& plan, const IpPrefix& node, bool force);

// A leaf becomes assigned with these fields; a split node only takes the fields.
PlanResult assignNode(Plan& plan, const IpPrefix& node, const FieldsUpdate& update);
// Fields only, any node; the assignment stays as it is.
PlanResult setFields(Plan& plan, const IpPrefix& node, const FieldsUpdate& update);
// A leaf is free again: not assigned, its fields gone.
PlanResult freeLeaf(Plan& plan, const IpPrefix& leaf);

// The lowest free block of length inside node, aligned to its size, assigned to name; free
// leaves are split as needed. Free leaves below node that carry fields are kept for whoever
// they were named for. The block is change.placed[0].
PlanResult allocateNext(Plan& plan, const IpPrefix& node, int length, const std::string& name);

// A free IPv4 leaf filled with the needs' blocks (largest first, as allocateVlsm places
// them), each assigned to its need's name; the rest stays free.
PlanResult fillVlsm(Plan& plan, const IpPrefix& leaf, const std::vector<HostNeed>& needs,
                    VlsmOptions options = {});

// Existing blocks placed into the plan, each assigned to its name, free leaves split as
// needed. Refused whole when any lies outside every root or overlaps an assigned or split
// node or another of the list: the refusal names each.
struct ImportItem {
    IpPrefix prefix;
    std::string name;
};
PlanResult importBlocks(Plan& plan, const std::vector<ImportItem>& items);

// A node given as a prefix of the plan or as a unique name. The message says what is wrong:
// no such node, or the name is on several (naming them).
std::variant<IpPrefix, PlanEditRefusal> resolveNode(const Plan& plan, std::string_view text);

} // namespace pelmora
