#include "ui/screen_room.h"

#include <QGuiApplication>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace pelmora {

namespace {

// Until the window manager has framed the window its frame is unknown: allow for a title bar
// and borders as wide as common desktops draw them.
constexpr QMargins kFrameAllowance{8, 40, 8, 8};

QRect availableArea(const QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

} // namespace

QMargins frameMarginsOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    const QMargins margins = handle ? handle->frameMargins() : QMargins();
    return margins.isNull() ? kFrameAllowance : margins;
}

QSize roomForWindow(const QWidget* window) {
    return availableArea(window).size().shrunkBy(frameMarginsOf(window));
}

QSize fittedSize(const QSize& design, const QSize& room, int scrollBarExtent) {
    QSize size = design.boundedTo(room);
    if (design.height() > room.height())
        size.setWidth(std::min(design.width() + scrollBarExtent, room.width()));
    if (design.width() > room.width())
        size.setHeight(std::min(design.height() + scrollBarExtent, room.height()));
    return size;
}

void moveWithinScreen(QWidget* window, const QPoint& wanted) {
    const QRect area = availableArea(window);
    const QSize outer = window->size().grownBy(frameMarginsOf(window));
    // When the frame is larger than the area, its top-left corner (the title bar) wins.
    const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - outer.height()));
    window->move(x, y);
}

} // namespace pelmora
