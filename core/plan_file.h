#pragma once
// The plan file (.pelplan): UTF-8 JSON, pretty-printed in a stable order so that two versions
// diff well. Members this version does not know are kept for the next save, so a newer
// Pelmora's file survives an older one. The format is described in docs/plan-file.md.

#include "core/plan.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace pelmora {

inline constexpr std::string_view kPlanFormatName = "pelmora-plan";
inline constexpr int kPlanFormatVersion = 1; // a file of a higher major version is refused
inline constexpr std::size_t kMaxPlanFileBytes = std::size_t{64} << 20;
inline constexpr int kMaxPlanDepth = 128;   // levels of networks, the roots being the first
inline constexpr int kMaxJsonNesting = 300; // arrays and objects inside each other

// Why a file was refused: where (a JSON pointer such as /networks/0/children/3/vlan, empty for
// the whole file) and what, in Chinese and in English.
struct PlanFileProblem {
    std::string path;
    std::string chinese;
    std::string english;

    std::string message() const; // Chinese, for the window
};

// The whole plan or nothing.
std::variant<Plan, PlanFileProblem> readPlan(std::string_view bytes);

std::string writePlan(const Plan& plan);

} // namespace pelmora
