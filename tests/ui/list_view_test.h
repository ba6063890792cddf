#pragma once
// Driving a subnet list view as a user does: hovering a line, and choosing from its menu.

#include "line_list_view.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace pelmora::test {

inline QString tooltipAtLine(LineListView* list, qint64 line) {
    QWidget* viewport = list->viewport();
    const QPoint pos(10, int(line - list->topLine()) * list->fontMetrics().height() + 2);
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QCoreApplication::sendEvent(viewport, &help);
    return QToolTip::text();
}

// Opens the list's menu with the Menu key and triggers the action of that caption.
inline void chooseFromMenu(LineListView* list, const QString& caption) {
    bool triggered = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (QAction* action : menu->actions())
            if (action->text() == caption && action->isEnabled()) {
                menu->close();
                action->trigger();
                triggered = true;
            }
        if (!triggered) menu->close();
    });
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Menu);
    QVERIFY2(triggered, qPrintable(caption));
}

} // namespace pelmora::test
