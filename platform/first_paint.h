#pragma once
// Work that must not hold back the first sight of a window.

#include <functional>

class QWidget;

namespace pelmora {

// Runs run once from the event loop, right after window's first paint has been handed to
// the screen. Nothing runs when the window goes away before that.
void afterFirstPaint(QWidget* window, std::function<void()> run);

} // namespace pelmora
