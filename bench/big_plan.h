#pragma once
// The plan the plan window's drivers open: 10.0.0.0/8 split into /25s, of which the first
// `leaves` are named and assigned (100,000 of them make a 5 MB file).
#include "core/plan.h"

#include <memory>
#include <string>
#include <variant>

inline pelmora::Plan bigPlan(int leaves) {
    using namespace pelmora;
    Plan plan;
    auto root = std::make_unique<PlanNode>();
    root->prefix = std::get<IpPrefix>(parseIpPrefix("10.0.0.0/8"));
    root->splitLength = 25;
    root->children.reserve(static_cast<std::size_t>(leaves));
    for (int i = 0; i < leaves; ++i) {
        auto leaf = std::make_unique<PlanNode>();
        leaf->prefix = {IpFamily::V4, root->prefix.network + (U128{std::uint64_t(i)} << 7), 25};
        leaf->fields.name = "net" + std::to_string(i);
        leaf->assigned = true;
        root->children.push_back(std::move(leaf));
    }
    plan.roots().push_back(std::move(root));
    return plan;
}
