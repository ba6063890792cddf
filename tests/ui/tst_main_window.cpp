// The main window itself: geometry, expand and collapse, menus and shortcuts, tab order,
// closing.
#include "platform/twips.h"
#include "tests/ui/main_window_test.h"
#include "ui/controls.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

namespace mw = pelmora::main_window_names;

using namespace pelmora;
using namespace pelmora::test;

class TestMainWindow : public MainWindowTest {
    Q_OBJECT

private:
    // Looks up a menu action by its object name, as the menu and shortcut tests name them.
    QAction* action(const char* name) { return child<QAction>(window.get(), name); }
    // Returns the top-left point that centres the whole outer frame, title bar included, on the
    // screen's full geometry. It uses integer halves, so a 1920-wide screen and an 800-wide frame
    // give x = 560. Tests compare the window's position with this point after every collapse and
    // expand.
    QPoint centredTopLeft() {
        const QRect screen = window->screen()->geometry();
        const QSize outer = window->frameGeometry().size();
        return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2};
    }

private slots:
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    // Design sizes are given in twips and converted by twips() and twipsRect(), so they follow the
    // screen's scale. Equal minimum and maximum sizes fix the window size, and the maximise button
    // must be absent.
    void designGeometry() {
        QCOMPARE(window->windowTitle(), "Pelmora v2.2");
        QCOMPARE(window->centralWidget()->size(), QSize(twips(12045), twips(8325)));
        QCOMPARE(window->minimumSize(), window->maximumSize()); // the user cannot resize it
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(child<QWidget>(window.get(), mw::planner::listFrame)->geometry(),
                 twipsRect(120, 3000, 6975, 5175));
        QCOMPARE(child<QWidget>(window.get(), mw::planner::note)->geometry(),
                 twipsRect(6240, 2760, 495, 375));
        QCOMPARE(child<QWidget>(window.get(), mw::analysis::mask[3])->geometry(),
                 twipsRect(2520, 240, 615, 375));
        // Centred when first shown, give or take a frame the window system adds afterwards.
        QVERIFY((window->pos() - centredTopLeft()).manhattanLength() <= 4);
    }

    // A frame paints its own bold caption: exactly as a style sheet setting the frame bold
    // draws it, enabled or not, while the boxes inside keep the window's font.
    // Wholly on the screen, title bar and menus included, on any screen and scale: at the
    // design size where that fits; where it does not, the inside scrolls, and the keyboard
    // brings every control of the tab order into sight.
    void fitsTheScreen() {
        // Available geometry leaves out task bars and docks. QTRY keeps retrying because the
        // window manager may move or resize the window after it is shown, and the failure text
        // prints the frame against the room.
        const QRect room = window->screen()->availableGeometry();
        QTRY_VERIFY2(room.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(room.width())
                                    .arg(room.height())));
        // The client sits in a scroll area, whose viewport is the part of the client currently
        // visible.
        auto* scroll = child<QScrollArea>(window.get(), mw::clientScroll);
        QWidget* viewport = scroll->viewport();
        // The outer size the design needs is the client area, plus what the frame adds around the
        // window's own geometry, plus the menu bar's height above the client.
        const QSize design(twips(12045), twips(8325));
        const QSize frame = window->frameGeometry().size() - window->geometry().size();
        const QSize designOuter = design + frame + QSize(0, window->menuBar()->sizeHint().height());
        // Only when the screen has room for that outer size must the viewport hold exactly the
        // design size with both scroll bars hidden; otherwise at least one scroll bar must show.
        if (room.width() >= designOuter.width() && room.height() >= designOuter.height()) {
            // The scroll bars follow the last size the window manager gave.
            QTRY_COMPARE(viewport->size(), design);
            QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
            QTRY_VERIFY(!scroll->verticalScrollBar()->isVisible());
        } else {
            QVERIFY(scroll->horizontalScrollBar()->isVisible() ||
                    scroll->verticalScrollBar()->isVisible());
        }
        QVERIFY(window->menuBar()->isVisible());
        // The menu bar sits at the window's top-left corner, so it never scrolls away with the
        // client.
        QCOMPARE(window->menuBar()->mapTo(window.get(), QPoint()), QPoint());

        // Walks the whole tab chain until the focus comes back to the control it began on; the cap
        // of 100 stops ends a chain that never returns.
        QWidget* first = focused();
        int stops = 0;
        do {
            QVERIFY(++stops < 100);
            QWidget* control = focused();
            // Each control must be visible in the viewport as far as it can fit. A control larger
            // than the viewport passes when it fills the viewport in that direction, because of
            // the min with the viewport's size.
            const QRect at(control->mapTo(viewport, QPoint()), control->size());
            const QRect seen = at & viewport->rect();
            QVERIFY2(seen.width() >= std::min(at.width(), viewport->width()) &&
                         seen.height() >= std::min(at.height(), viewport->height()),
                     qPrintable(control->objectName()));
            keyToFocus(Qt::Key_Tab);
        } while (focused() != first);
    }

    // Each pass builds a frame through makeFrame and a plain group box made bold by a style sheet,
    // at the same geometry on a host carrying the window's font. It then compares their grabbed
    // pixels, once enabled and once disabled through the host.
    void boldCaptionsLookAsAStyleSheetDrawsThem() {
        for (const bool enabled : {true, false}) {
            QWidget host;
            host.setFont(window->font());
            QGroupBox* ours = makeFrame(&host, "Ours", QStringLiteral("输入IP以及子网个数"), 120,
                                        120, 3255, 2655);
            auto* sheet = new QGroupBox(ours->title(), &host);
            sheet->setObjectName(QStringLiteral("Sheet"));
            sheet->setGeometry(ours->geometry());
            sheet->setStyleSheet(QStringLiteral("QGroupBox#Sheet { font-weight: bold; }"));
            host.setEnabled(enabled);
            QCOMPARE(ours->grab().toImage(), sheet->grab().toImage());
        }
        // Every line edit inside the five frames must keep the window's font, not the bold
        // caption's.
        for (const char* name : {mw::planner::inputFrame, mw::planner::maskFrame,
                                 mw::planner::listFrame, mw::analysis::frame, mw::converter::frame})
            for (QLineEdit* inside : child<QWidget>(window.get(), name)->findChildren<QLineEdit*>())
                QCOMPARE(inside->font(), window->font());
    }

    void expandAndCollapse_data() {
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("buttons") << false;
        QTest::newRow("shortcuts") << true;
    }
    // Runs once with the buttons and once with Ctrl+Q and Ctrl+R. The window starts expanded at
    // 12045 twips and collapses to 7170.
    void expandAndCollapse() {
        QFETCH(bool, byShortcut);
        const int expanded = twips(12045), collapsed = twips(7170);
        QCOMPARE(window->width(), expanded);
        window->move(5, 7); // the user moved it: both steps centre it again
        if (byShortcut)
            keyToFocus(Qt::Key_Q, Qt::ControlModifier);
        else
            child<QPushButton>(window.get(), mw::collapse)->click();
        QCOMPARE(window->width(), collapsed);
        QCOMPARE(window->pos(), centredTopLeft());
        // Collapsed twice: same width, centred again.
        window->move(5, 7);
        // Collapsing again through the close action, while already collapsed, keeps the width and
        // still re-centres the moved window.
        action("close")->trigger();
        QCOMPARE(window->width(), collapsed);
        QCOMPARE(window->pos(), centredTopLeft());
        // The right-hand pane is out of sight, the expand button in sight.
        QVERIFY(child<QWidget>(window.get(), mw::expand)->geometry().right() < collapsed);
        QVERIFY(child<QWidget>(window.get(), mw::collapse)->geometry().left() >= collapsed);
        if (byShortcut)
            keyToFocus(Qt::Key_R, Qt::ControlModifier);
        else
            child<QPushButton>(window.get(), mw::expand)->click();
        QCOMPARE(window->width(), expanded);
        QCOMPARE(window->pos(), centredTopLeft());
    }

    // The hidden analysis box keeps its text through the collapse. Tab from the analyse button
    // still reaches the analysis clear button while the pane is out of sight.
    void collapsedPaneKeepsItsStateAndTabStops() {
        child<QLineEdit>(window.get(), mw::analysis::address[0])->setText("10");
        window->collapse();
        QCOMPARE(child<QLineEdit>(window.get(), mw::analysis::address[0])->text(), "10");
        child<QWidget>(window.get(), mw::analysis::analyse)->setFocus();
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        QCOMPARE(window->focusWidget()->objectName(), mw::analysis::clear);
    }

    // Collapsing never leaves the keyboard with a control out of sight: the focus moves from
    // the right-hand pane to 展开→, and Tab and Enter go on from there. Expanding keeps it.
    void collapseKeepsTheFocusInSight_data() {
        // Each row gives the control focused before collapsing, whether Ctrl+Q or Space on the
        // focused collapse button does the collapsing, and the control that must hold the focus
        // afterwards. A planner box lies in the visible pane, so it keeps the focus.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("byShortcut");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("collapse_button") << mw::collapse << false << mw::expand;
        QTest::newRow("analysis_box_ctrl_q") << mw::analysis::address[1] << true << mw::expand;
        QTest::newRow("converter_box_ctrl_q") << mw::converter::decimalInput << true << mw::expand;
        QTest::newRow("planner_box_stays") << mw::planner::count << true << mw::planner::count;
    }
    void collapseKeepsTheFocusInSight() {
        QFETCH(QString, name);
        QFETCH(bool, byShortcut);
        QFETCH(QString, focusAfter);
        QWidget* control = child<QWidget>(window.get(), qPrintable(name));
        control->setFocus();
        if (byShortcut)
            keyToFocus(Qt::Key_Q, Qt::ControlModifier);
        else
            keyToFocus(Qt::Key_Space); // the focused 折叠 itself
        // The client's width shows that the collapse took place. The focused control must then lie
        // wholly inside the window's rectangle.
        QWidget* client = child<QWidget>(window.get(), mw::client);
        QCOMPARE(client->width(), twips(7170));
        QCOMPARE(focused()->objectName(), focusAfter);
        const QRect inWindow(focused()->mapTo(window.get(), QPoint()), focused()->size());
        QVERIFY(window->rect().contains(inWindow));
        keyToFocus(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(focused()->objectName(), focusAfter); // expanding keeps it
        // Only when the focus went to the expand button does Return on it bring the width back to
        // 12045 twips.
        if (focusAfter == QLatin1String(mw::expand)) {
            window->collapse();
            keyToFocus(Qt::Key_Return); // and the keyboard opens the pane again
            QCOMPARE(client->width(), twips(12045));
        }
    }

    // Checks the top-level menus in their order, then each action's caption and shortcut; an empty
    // QKeySequence means the action has none. Captions are UTF-8 literals, hence
    // QString::fromUtf8.
    void menus() {
        QStringList titles;
        for (QAction* menu : window->menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, (QStringList{"文件", "视图", "关于"}));
        const struct {
            const char* name;
            const char* caption;
            QKeySequence shortcut;
        } items[] = {{"save", "保存结果", QKeySequence("Ctrl+S")},
                     {"saveas", "另存为…", QKeySequence("Ctrl+Shift+S")},
                     {"copy", "复制结果", QKeySequence("Ctrl+T")},
                     {"exit", "退出", QKeySequence("Ctrl+E")},
                     {"open", "展开", QKeySequence("Ctrl+R")},
                     {"close", "折叠", QKeySequence("Ctrl+Q")},
                     {"aboutt", "关于本程序", QKeySequence()},
                     {"update", "检查更新", QKeySequence()}};
        for (const auto& item : items) {
            QCOMPARE(action(item.name)->text(), QString::fromUtf8(item.caption));
            QCOMPARE(action(item.name)->shortcut(), item.shortcut);
        }
    }

    // The expected Tab order runs over the planner, the collapse and expand buttons, the analysis
    // mask and address boxes in falling index order, and the converter. It ends on the first octet
    // box again, so one full round is checked.
    void tabOrder() {
        const QStringList expected{mw::planner::firstOctet,
                                   mw::planner::secondOctet,
                                   mw::planner::thirdOctet,
                                   mw::planner::fourthOctet,
                                   mw::planner::count,
                                   mw::planner::calculate,
                                   mw::planner::clear,
                                   mw::planner::mask,
                                   mw::planner::maskHosts,
                                   mw::planner::list,
                                   mw::planner::subnetBits,
                                   mw::planner::hostsPerSubnet,
                                   mw::planner::hostBits,
                                   mw::planner::subnetCount,
                                   mw::planner::note,
                                   mw::planner::copy,
                                   mw::planner::save,
                                   mw::collapse,
                                   mw::expand,
                                   mw::analysis::analyse,
                                   mw::analysis::clear,
                                   mw::analysis::mask[3],
                                   mw::analysis::mask[2],
                                   mw::analysis::mask[1],
                                   mw::analysis::mask[0],
                                   mw::analysis::address[3],
                                   mw::analysis::address[2],
                                   mw::analysis::address[1],
                                   mw::analysis::address[0],
                                   mw::converter::decimalMode,
                                   mw::converter::decimalResult,
                                   mw::converter::binaryResult,
                                   mw::converter::decimalInput,
                                   mw::converter::clear,
                                   mw::converter::convert,
                                   mw::maskConverter,
                                   mw::info::web,
                                   mw::planner::firstOctet};
        // The first entry is the control focused when the window opens. Each of the
        // expected.size() − 1 Tab presses then records the next control, so the last press must
        // wrap back to the start.
        QStringList visited{window->focusWidget()->objectName()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
            visited << window->focusWidget()->objectName();
        }
        QCOMPARE(visited, expected); // Text24 is switched off at start, Option2 not selected
    }

    // The menu shortcuts win over the focused control's own keys (a line edit takes Ctrl+E
    // as "end of line" under X11's key bindings), expanded and collapsed.
    void menuShortcutsFromEveryControl_data() {
        // One row per control, named after it: the controls of the tab order without info::web,
        // plus binaryMode.
        QTest::addColumn<QString>("name");
        for (const char* name : {mw::planner::firstOctet,
                                 mw::planner::secondOctet,
                                 mw::planner::thirdOctet,
                                 mw::planner::fourthOctet,
                                 mw::planner::count,
                                 mw::planner::calculate,
                                 mw::planner::clear,
                                 mw::planner::mask,
                                 mw::planner::maskHosts,
                                 mw::planner::list,
                                 mw::planner::subnetBits,
                                 mw::planner::hostsPerSubnet,
                                 mw::planner::hostBits,
                                 mw::planner::subnetCount,
                                 mw::planner::note,
                                 mw::planner::copy,
                                 mw::planner::save,
                                 mw::collapse,
                                 mw::expand,
                                 mw::analysis::analyse,
                                 mw::analysis::clear,
                                 mw::analysis::mask[3],
                                 mw::analysis::mask[2],
                                 mw::analysis::mask[1],
                                 mw::analysis::mask[0],
                                 mw::analysis::address[3],
                                 mw::analysis::address[2],
                                 mw::analysis::address[1],
                                 mw::analysis::address[0],
                                 mw::converter::decimalMode,
                                 mw::converter::binaryMode,
                                 mw::converter::decimalResult,
                                 mw::converter::binaryResult,
                                 mw::converter::decimalInput,
                                 mw::converter::clear,
                                 mw::converter::convert,
                                 mw::maskConverter})
            QTest::newRow(name) << name;
    }
    void menuShortcutsFromEveryControl() {
        QFETCH(QString, name);
        const int expanded = twips(12045), collapsed = twips(7170);
        QWidget* control = child<QWidget>(window.get(), qPrintable(name));
        control->setFocus();
        QCOMPARE(focused(), control);
        // Snapshots every line edit's text before the key presses. Any character a shortcut typed
        // into the focused box would then show up in the comparison below.
        QStringList texts;
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            texts << box->text();
        const auto press = [](Qt::Key key) { keyToFocus(key, Qt::ControlModifier); };

        // Ctrl+Q collapses. With nothing calculated yet, Ctrl+T and Ctrl+S each show one message,
        // so two are recorded. The same pair gives four after Ctrl+R has expanded again.
        press(Qt::Key_Q);
        QCOMPARE(window->width(), collapsed);
        press(Qt::Key_T); // copy and save say there is nothing yet
        press(Qt::Key_S);
        QCOMPARE(fx->messages.shown.size(), 2);
        press(Qt::Key_R);
        QCOMPARE(window->width(), expanded);
        press(Qt::Key_T);
        press(Qt::Key_S);
        QCOMPARE(fx->messages.shown.size(), 4);
        // A control of the right-hand pane gave the focus to 展开→ when the pane went.
        const bool rightPane = control->mapTo(window.get(), QPoint()).x() >= collapsed;
        QCOMPARE(focused(), rightPane ? button(mw::expand) : control);
        QStringList textsAfter;
        for (QLineEdit* box : window->findChildren<QLineEdit*>())
            textsAfter << box->text();
        QCOMPARE(textsAfter, texts); // the keys typed nothing

        // Exit is tried while collapsed; the spy counts the closed signal, which must fire exactly
        // once.
        press(Qt::Key_Q);
        QSignalSpy closed(window.get(), &MainWindow::closed);
        press(Qt::Key_E);
        QCOMPARE(closed.size(), 1);
    }

    // Enter and keypad Enter press the focused button, as Space does.
    void enterPressesTheFocusedButton_data() {
        // addEnterRows supplies the name and key columns fetched below for each listed button.
        addEnterRows({mw::planner::calculate, mw::planner::clear, mw::planner::note,
                      mw::planner::copy, mw::planner::save, mw::analysis::clear,
                      mw::analysis::analyse, mw::collapse, mw::expand, mw::converter::clear,
                      mw::converter::convert});
    }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, name);
        QFETCH(int, key);
        checkEnterPresses(button(qPrintable(name)), key);
    }

    // A second top-level window parented to the main window is shown first. Ctrl+E must then emit
    // closed once and leave both windows hidden.
    void exitEndsTheProgramWithItsOtherWindows() {
        QWidget other(window.get(), Qt::Window);
        other.show();
        QSignalSpy closed(window.get(), &MainWindow::closed);
        keyToFocus(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(closed.size(), 1);
        QVERIFY(!window->isVisible());
        QVERIFY(!other.isVisible());
    }
};

PELMORA_UI_TEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
