#pragma once
// Driving a subnet list view as a user does: hovering a line, and choosing from its menu.

#include "tests/support/ui_fixture.h"
#include "ui/line_list_view.h"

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
inline void chooseFromMenu(QWidget* list, const QString& caption) {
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

// Finds the subnet holding address through the list's menu, from a selection on line 5: the
// holder's line is then selected and in sight (line), or, where no subnet holds it (line -1),
// the answer says so and the selection stays.
inline void checkFind(LineListView* list, UiFixture& fx, const QString& address, qint64 line) {
    list->selectLines(5, 5);
    fx.dialogs.text = address;
    chooseFromMenu(list, QStringLiteral("查找包含某 IP 的子网…"));
    if (line < 0) {
        const ShownMessage shown = fx.messages.takeOne();
        QCOMPARE(shown.text, "没有包含此IP的子网！");
        QCOMPARE(shown.icon, MessageIcon::Information);
        QCOMPARE(list->selectionFirst(), 5);
        return;
    }
    QCOMPARE(list->selectionFirst(), line);
    QCOMPARE(list->selectionLast(), line);
    QVERIFY(line >= list->topLine() && line < list->topLine() + list->visibleLineCount());
}

} // namespace pelmora::test
