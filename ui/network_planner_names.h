#pragma once
// The network planner's objectNames, by what each control holds. The window names its controls
// from this table; the tests, the screenshot renderer and the drivers find them by it.

namespace pelmora::network_planner_names {

inline constexpr const char* window = "networkPlanner";
inline constexpr const char* tabs = "planTabs";

// 按子网数: a prefix split into a count of subnets, or into subnets of a length.
namespace split {
inline constexpr const char* network = "splitNetwork";
inline constexpr const char* count = "splitCount"; // "300" or "/26"
inline constexpr const char* run = "splitRun";
inline constexpr const char* keep = "splitKeep"; // keeps the split as an address plan
inline constexpr const char* newLength = "splitLength";
inline constexpr const char* mask = "splitMask";
inline constexpr const char* addresses = "splitAddresses"; // per subnet
inline constexpr const char* hosts = "splitHosts";         // usable per subnet
inline constexpr const char* made = "splitMade";           // how many subnets
inline constexpr const char* figures[] = {newLength, mask, addresses, hosts, made}; // as shown
inline constexpr const char* list = "splitList";
inline constexpr const char* listCaption = "splitListCaption";
} // namespace split

// 按主机数: IPv4 subnets sized by the hosts each needs.
namespace vlsm {
inline constexpr const char* network = "vlsmNetwork";
inline constexpr const char* pointToPoint = "vlsmP2p"; // /31 for links of two hosts
inline constexpr const char* run = "vlsmRun";
inline constexpr const char* keep = "vlsmKeep"; // keeps the allocation as an address plan
inline constexpr const char* needs = "vlsmNeeds";
inline constexpr const char* addNeed = "vlsmAddRow";
inline constexpr const char* removeNeeds = "vlsmRemoveRows"; // the selected ones
inline constexpr const char* needUp = "vlsmRowUp";
inline constexpr const char* needDown = "vlsmRowDown";
inline constexpr const char* pasteNeeds = "vlsmPaste";
inline constexpr const char* clearNeeds = "vlsmClear";
inline constexpr const char* freeBlocks = "vlsmFree"; // what the allocation leaves
inline constexpr const char* result = "vlsmResult";
inline constexpr const char* summary = "vlsmSummary"; // used, free and utilisation
} // namespace vlsm

} // namespace pelmora::network_planner_names
