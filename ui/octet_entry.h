#pragma once
// The main window's octet and count boxes: digits only, arrows, period and Backspace move
// between them, a box passes the focus on at its third character, Enter in the count box
// calculates.

#include <functional>

namespace pelmora {

class EntryBehaviour;
struct AnalysisControls;
struct PlannerControls;

void installOctetEntry(EntryBehaviour& entry, const PlannerControls& planner,
                       const AnalysisControls& analysis, std::function<void()> calculate);

} // namespace pelmora
