#pragma once
// Key events as an X server delivers them. QTest sends no text for Delete, Backspace, Enter or
// Ctrl with a letter, while X gives Delete U+007F, Backspace U+0008, Return and Enter U+000D,
// Tab U+0009, Escape U+001B and Ctrl+A to Ctrl+Z the control characters U+0001 to U+001A: a
// filter that judges the text must see those too.

#include <QString>
#include <QTest>

namespace pelmora::test {

inline QString textFromX(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Delete:
        return QString(QChar(0x7F));
    case Qt::Key_Backspace:
        return QString(QChar(0x08));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(0x0D));
    case Qt::Key_Tab:
        return QString(QChar(0x09));
    case Qt::Key_Escape:
        return QString(QChar(0x1B));
    default:
        break;
    }
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (letter && (modifiers & Qt::ControlModifier)) return QString(QChar(key - Qt::Key_A + 1));
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    if (letter) return QString(QChar(modifiers & Qt::ShiftModifier ? key : key - Qt::Key_A + 'a'));
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return QString(QChar(key));
    return {}; // arrows, Home, End and the other keys without a character
}

inline void xKeyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::sendKeyEvent(QTest::Click, widget, key, textFromX(key, modifiers), modifiers);
}

} // namespace pelmora::test
