#pragma once
// The map's accessible face: a list whose items are the blocks in view, each named by its
// prefix, name and figures, so the map is no blank picture to a screen reader.

namespace pelmora {

// Lets Qt's accessibility find that interface for every PlanMap. Safe to call more than once.
void installPlanMapAccessibility();

} // namespace pelmora
