#pragma once
// The accessible face of a widget that draws its own lines (an AccessibleLines): a list whose
// children are the lines in sight and whose row count is the number of all its lines, so a
// screen reader can read a list of millions of lines without an object per line.

class QWidget;

namespace pelmora {

// Lets Qt's accessibility find that interface for every widget that is an AccessibleLines. Safe to
// call more than once.
void installAccessibleLineLists();

// Tells assistive technology that the current line has moved; list is an AccessibleLines.
void announceCurrentLine(QWidget* list);
// Tells assistive technology that every line was replaced (a new list).
void announceLinesReplaced(QWidget* list);

} // namespace pelmora
