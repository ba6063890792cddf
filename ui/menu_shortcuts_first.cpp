/*
 * For a ShortcutOverride sent to any widget of the watched window, claims the key when it matches
 * an enabled action's shortcut, so Qt runs the action rather than the focused control.
 */
#include "ui/menu_shortcuts_first.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace pelmora {

MenuShortcutsFirst::MenuShortcutsFirst(QWidget* window, QList<QAction*> actions)
    : QObject(window), window_(window), actions_(std::move(actions)) {
    qApp->installEventFilter(this);
}

bool MenuShortcutsFirst::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return false;
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Dropping the keypad flag lets keypad keys match the same shortcut as main-keyboard ones.
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    for (const QAction* action : actions_)
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true; // kept from the control and left unaccepted: the action takes the key
    return false;
}

} // namespace pelmora
