#pragma once
// A result whose input has changed since it was made: greyed until the next run, so it cannot
// pass for the result of what the boxes now say.

class QWidget;

namespace pelmora {

class MessageBoxes;

void showStale(QWidget* result, bool stale);

// Before a result leaves the window (saved, kept as a plan): when there is none (saying
// whenNone) or it is out of date, says so and true; else false.
bool refuseMissingOrStale(QWidget* window, MessageBoxes& messages, bool present, bool stale,
                          const char* whenNone);

} // namespace pelmora
