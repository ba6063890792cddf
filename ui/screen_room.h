#pragma once
// Windows designed for a 96-dpi desktop on smaller or scaled screens (a laptop at 150 %): how
// much room a window has, and a place where its title bar stays on the screen.

#include <QSize>

class QMargins;
class QPoint;
class QWidget;

namespace pelmora {

// The frame the window system draws around the window; until the window has been framed, an
// allowance as wide as common desktops draw it.
QMargins frameMarginsOf(const QWidget* window);

// The inside of the window when its frame fills the screen's available area (the screen less
// its panels and docks).
QSize roomForWindow(const QWidget* window);

// The designed inside size where it fits the room; where it does not, the room, with space
// for the scroll bar that then appears along the other side when there is some.
QSize fittedSize(const QSize& design, const QSize& room, int scrollBarExtent);

// Moves the window so that its frame's top-left corner is at wanted, or as near as keeps the
// whole frame inside the available area.
void moveWithinScreen(QWidget* window, const QPoint& wanted);

} // namespace pelmora
