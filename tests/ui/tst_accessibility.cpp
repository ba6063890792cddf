// What a screen reader and a keyboard-only user get: the subnet list through Qt's
// accessibility interfaces (rows, the lines in sight, the current line), a name
// for every box and button, and every enabled control of every window reached with Tab.
#include "tests/ui/main_window_test.h"
#include "ui/about_box_names.h"
#include "ui/address_plan_window.h"
#include "ui/main_window_names.h"
#include "ui/mask_converter_names.h"
#include "ui/network_planner_names.h"
#include "ui/new_version_prompt.h"
#include "ui/subnet_list_view.h"

#include <QAccessible>
#include <QAction>
#include <QRadioButton>

#include <algorithm>
#include <iterator>
#include <set>

namespace ab = pelmora::about_box_names;
namespace mc = pelmora::mask_converter_names;
namespace mw = pelmora::main_window_names;
namespace np = pelmora::network_planner_names;

using namespace pelmora;
using namespace pelmora::test;

namespace {

// A radio button that Tab passes by: another option of its group is chosen, and the arrow
// keys move between them.
bool reachedByArrows(const QWidget* widget) {
    // True only for an unchecked, auto-exclusive radio button with a checked auto-exclusive
    // sibling: in a pair with the first chosen, the second returns true and the first false, so
    // Tab is expected to stop on the chosen one only.
    const auto* option = qobject_cast<const QRadioButton*>(widget);
    if (!option || option->isChecked() || !option->autoExclusive()) return false;
    for (const QRadioButton* other :
         option->parentWidget()->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (other->isChecked() && other->autoExclusive()) return true;
    return false;
}

// Widgets with a focus proxy are left out because the focus lands on the proxy, and widgets whose
// top-level window is another window (a child dialog) belong to that window's own check.
std::set<QWidget*> tabStops(QWidget* window) {
    std::set<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !w->focusProxy() && w->window() == window && !reachedByArrows(w))
            stops.insert(w);
    return stops;
}

// Unnamed widgets are listed by class name, so a failure still says what kind of control was
// missed.
QString names(const std::set<QWidget*>& widgets) {
    QStringList list;
    for (const QWidget* w : widgets)
        list << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                           : w->objectName());
    return list.join(QLatin1Char(' '));
}

} // namespace

class TestAccessibility : public MainWindowTest {
    Q_OBJECT

private:
    SubnetListView* list() { return child<SubnetListView>(window.get(), mw::planner::list); }
    // The fourth octet is left as it is; the click runs the plan on the octets and count just set.
    void plan(const char* t1, const char* t2, const char* t3, const char* count) {
        box(mw::planner::firstOctet)->setText(QLatin1String(t1));
        box(mw::planner::secondOctet)->setText(QLatin1String(t2));
        box(mw::planner::thirdOctet)->setText(QLatin1String(t3));
        box(mw::planner::count)->setText(QLatin1String(count));
        button(mw::planner::calculate)->click();
    }
    // Tab moves the focus only within the active window, so each window is activated and waited
    // for before its keys are sent.
    static void activate(QWidget* w) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    // Presses Tab until the focus comes back round, and checks that it met every stop.
    static void tabThrough(QWidget* w) {
        activate(w);
        const std::set<QWidget*> expected = tabStops(w);
        QVERIFY(!expected.empty());
        std::set<QWidget*> reached;
        // A window with no focused widget gives focusWidget() null, so the first expected stop is
        // focused to start the round.
        if (!w->focusWidget()) (*expected.begin())->setFocus(Qt::OtherFocusReason);
        // Twice the stops plus two presses go round the chain at least twice: with 5 stops, 12
        // presses.
        for (std::size_t i = 0; i < 2 * expected.size() + 2; ++i) {
            QWidget* focus = w->focusWidget();
            QVERIFY2(focus, qPrintable(w->objectName()));
            QTest::keyClick(focus, Qt::Key_Tab);
            // Every focus met is recorded, stops or not; only the expected stops missing from it
            // fail the test.
            reached.insert(w->focusWidget());
        }
        std::set<QWidget*> missed;
        // set_difference needs both ranges sorted by one ordering; both are std::sets of pointers,
        // so they are.
        std::set_difference(expected.begin(), expected.end(), reached.begin(), reached.end(),
                            std::inserter(missed, missed.end()));
        QVERIFY2(missed.empty(),
                 qPrintable(w->objectName() + QStringLiteral(" never reached: ") + names(missed)));
    }
    // Unlike tabStops, this looks at every Tab-focusable child, hidden or disabled ones included.
    static void expectEveryControlNamed(QWidget* w) {
        for (QWidget* control : w->findChildren<QWidget*>()) {
            if (!(control->focusPolicy() & Qt::TabFocus)) continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface);
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                     qPrintable(w->objectName() + QLatin1Char(' ') + control->objectName() +
                                QLatin1Char(' ') +
                                QLatin1String(control->metaObject()->className())));
        }
    }
    QWidget* openConverter() {
        QTest::mouseClick(child<QRadioButton>(window.get(), mw::maskConverter), Qt::LeftButton, {},
                          QPoint(8, 4));
        // Null when the click did not open the converter; callers verify it.
        return window->findChild<QWidget*>(QStringLiteral("Form2"));
    }

private slots:
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    void listReportsItsRowsAndTheLinesInSight() {
        plan("192", "168", "1", "6");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::List);
        QCOMPARE(iface->text(QAccessible::Name), "以下是所有子网");
        QAccessibleTableInterface* table = iface->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(table->columnCount(), 1);
        QCOMPARE(iface->childCount(), 8);
        QCOMPARE(iface->child(0)->role(), QAccessible::ListItem);
        QCOMPARE(iface->child(0)->text(QAccessible::Name), "192.168.1.0");
        QCOMPARE(iface->child(7)->text(QAccessible::Name), "192.168.1.224");
        QCOMPARE(iface->indexOfChild(iface->child(5)), 5);
        QCOMPARE(iface->child(5)->parent(), iface);
        // A child lies where its line is drawn.
        const QRect third = iface->child(2)->rect();
        // Asking at the centre of the third child's rectangle must give back that same child.
        QCOMPARE(iface->childAt(third.center().x(), third.center().y()), iface->child(2));
    }

    void largestListShowsOnlyTheLinesInSight() {
        // A Yes is queued so that a Yes/No question raised by this plan lets it go on; an empty
        // queue would answer No.
        fx->messages.answers.push_back(MessageAnswer::Yes);
        plan("10", "0", "0", "4194304");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list());
        QCOMPARE(iface->tableInterface()->rowCount(), 4194304);
        // Children cover only the lines in sight, while rowCount still reports every line.
        QCOMPARE(iface->childCount(), list()->visibleLineCount());
        // The list opens on its newest line, which is the last child.
        QCOMPARE(iface->child(iface->childCount() - 1)->text(QAccessible::Name), "10.255.255.252");
        QVERIFY(iface->child(iface->childCount() - 1)->state().focusable);
    }

    // The reader asks the list for its focused child when told that the focus moved.
    void currentLineFollowsTheKeys() {
        plan("192", "168", "1", "6");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list());
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Home);
        QCOMPARE(iface->focusChild()->text(QAccessible::Name), "192.168.1.0");
        QTest::keyClick(list(), Qt::Key_Down);
        QAccessibleInterface* current = iface->focusChild();
        QCOMPARE(current->text(QAccessible::Name), "192.168.1.32");
        QVERIFY(current->state().focused);
        QVERIFY(current->state().selected);
        QVERIFY(!iface->child(0)->state().selected);
        QCOMPARE(iface->tableInterface()->selectedRows(), QList<int>{1});
        // Selecting a row through the interface moves the list's current line.
        QVERIFY(iface->tableInterface()->selectRow(5));
        // Row 5 starts at 5 × 32 = 160, the name checked next.
        QCOMPARE(list()->currentLine(), 5);
        QCOMPARE(iface->focusChild()->text(QAccessible::Name), "192.168.1.160");

        // A new plan replaces every line: the same list reads the new lines.
        plan("172", "16", "0", "4");
        QCOMPARE(iface->tableInterface()->rowCount(), 4);
        QCOMPARE(iface->child(0)->text(QAccessible::Name), "172.16.0.0");
    }

    void boxesAreNamedByTheirCaptions_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("count") << mw::planner::count << "要划分的子网数为";
        QTest::newRow("first_octet") << mw::planner::firstOctet << "输入IP以及子网个数 1";
        QTest::newRow("fourth_octet") << mw::planner::fourthOctet << "输入IP以及子网个数 4";
        QTest::newRow("mask") << mw::planner::mask << "划分后的子网掩码为";
        QTest::newRow("hosts") << mw::planner::maskHosts << "每网段最多主机数为";
        QTest::newRow("subnet_bits") << mw::planner::subnetBits << "子网位数为";
        QTest::newRow("actual_subnets") << mw::planner::subnetCount << "实际划分子网数";
        QTest::newRow("button") << mw::planner::calculate << "计算";
        // The input and the answer of one row lie in one place: their names tell them apart.
        QTest::newRow("decimal_input") << mw::converter::decimalInput << "十进制 输入";
        QTest::newRow("decimal_answer") << mw::converter::decimalResult << "十进制 结果";
        QTest::newRow("binary_input") << mw::converter::binaryInput << "二进制 输入";
        QTest::newRow("binary_answer") << mw::converter::binaryResult << "二进制 结果";
    }
    void boxesAreNamedByTheirCaptions() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        // Controls are looked up by objectName, the first column of each row.
        QWidget* widget = window->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name);
    }

    // Each octet box of the mask converter is called by its row and its place.
    void maskConverterOctetsAreNamedByTheirPlace() {
        QWidget* converter = openConverter();
        const auto nameOf = [converter](const char* box) {
            return QAccessible::queryAccessibleInterface(child<QWidget>(converter, box))
                ->text(QAccessible::Name);
        };
        // Indices 0 to 3 are the decimal row, 4 to 7 the binary row and 8 the count of one bits,
        // as the expected names show.
        QCOMPARE(nameOf(mc::input[1]), "十进制子网掩码 第2段");
        QCOMPARE(nameOf(mc::result[3]), "十进制子网掩码 第4段");
        QCOMPARE(nameOf(mc::input[4]), "二进制子网掩码 第1段");
        QCOMPARE(nameOf(mc::result[6]), "二进制子网掩码 第3段");
        QCOMPARE(nameOf(mc::input[8]), "子网掩码1的位数");
    }

    // What a control does decides what a screen reader calls it: the option that opens the
    // mask converter is a button that can be pressed, and the converter is a window.
    void rolesSayWhatTheControlsAre() {
        QAccessibleInterface* option =
            QAccessible::queryAccessibleInterface(child<QWidget>(window.get(), mw::maskConverter));
        QCOMPARE(option->role(), QAccessible::Button);
        QCOMPARE(option->text(QAccessible::Name), "子网掩码转换器");
        // Pressing through the accessibility action must open the converter just as a mouse click
        // does.
        option->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        auto* converter = window->findChild<QWidget*>(QStringLiteral("Form2"));
        QVERIFY(converter);
        QVERIFY(converter->isVisible());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(converter);
        QCOMPARE(face->role(), QAccessible::Window);
        QCOMPARE(face->text(QAccessible::Name), "子网掩码转换器");
        QVERIFY(face->childCount() > 0);
    }

    void everyControlOfEveryWindowHasAName() {
        expectEveryControlNamed(window.get());
        QWidget* converter = openConverter();
        QVERIFY(converter);
        expectEveryControlNamed(converter);
        // showNewVersionPrompt returns the prompt it shows, so its controls are checked directly.
        expectEveryControlNamed(showNewVersionPrompt(window.get(), fx->services()));
        window->findChild<QAction*>(QLatin1String(mw::menu::aboutBox))->trigger();
        expectEveryControlNamed(window->findChild<QWidget*>(QLatin1String(ab::window)));
        // The network planner is found afterwards by its objectName, as the about box is.
        window->showNetworkPlanner();
        expectEveryControlNamed(window->findChild<QWidget*>(QLatin1String(np::window)));
        expectEveryControlNamed(window->showAddressPlan());
    }

    void tabReachesEveryControlOfEveryWindow() {
        plan("192", "168", "1", "6"); // the list and the result boxes hold something
        tabThrough(window.get());
        QWidget* converter = openConverter();
        QVERIFY(converter);
        // Each window is activated in turn by tabThrough; the converter and the prompt are closed
        // once checked, before the next window is opened.
        tabThrough(converter);
        converter->close();
        NewVersionPrompt* prompt = showNewVersionPrompt(window.get(), fx->services());
        tabThrough(prompt);
        prompt->close();
        window->findChild<QAction*>(QLatin1String(mw::menu::aboutBox))->trigger();
        tabThrough(window->findChild<QWidget*>(QLatin1String(ab::window)));
        tabThrough(window->showAddressPlan());
    }
};

// Expands to a main() that chooses the offscreen platform before the application is made, then
// runs every private slot above.
PELMORA_UI_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
