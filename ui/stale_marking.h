#pragma once
// A result whose input has changed since it was made: greyed until the next run, so it cannot
// pass for the result of what the boxes now say.

class QWidget;

namespace pelmora {

void showStale(QWidget* result, bool stale);

} // namespace pelmora
