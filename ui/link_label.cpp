/*
 * A label made into a link the keyboard can reach: the constructor styles it and gives it the link
 * role, and both a left-button release inside it and an unmodified Return, Enter or Space call
 * activate, which emits clicked. Painting adds the style's focus frame while it has the focus.
 */
#include "ui/link_label.h"

#include "ui/accessible_roles.h"
#include "ui/controls.h"

#include <QKeyEvent>

#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>

namespace pelmora {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    makeLinkLabel(this);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleRole(this, AccessibleRole::Link);
}

void LinkLabel::activate() {
    emit clicked();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        activate();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is dropped so the keypad's Enter counts as unmodified.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (modifiers == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // Where the keyboard is: the style's focus frame around the text.
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // min(0, …) only ever narrows the frame to the text: with 80 px of text in 200 px of contents
    // the right edge moves in by 120, while a text wider than the contents keeps the whole
    // contents rect.
    option.rect = contentsRect().adjusted(0, 0, std::min(0, textWidth - contentsRect().width()), 0);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

} // namespace pelmora
