// The network planner window: opened from the main window, the split by count with its list
// of any length, and subnets sized by host needs.
#include "core/messages.h"
#include "tests/support/x_keys.h"
#include "tests/ui/list_view_test.h"
#include "tests/ui/main_window_test.h"
#include "ui/address_plan_names.h"
#include "ui/csv_export.h"
#include "ui/figure_box.h"
#include "ui/line_list_view.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/network_planner.h"
#include "ui/network_planner_names.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

namespace ap = pelmora::address_plan_names;
namespace mw = pelmora::main_window_names;
namespace np = pelmora::network_planner_names;

using namespace pelmora;
using namespace pelmora::test;

namespace {

// The example of a small office: four named needs and five point-to-point links.
const char* const kOfficeNeeds = "名称\t主机数\r\n销售\t120\r\n研发\t60\r\n办公室\t25\r\n"
                                 "\t2\r\n\t2\r\n\t2\r\n\t2\r\n\t2\r\n";

using SelectedRuns = QList<QPair<int, int>>; // first and last rows

} // namespace

class TestNetworkPlanner : public MainWindowTest {
    Q_OBJECT

private:
    // The planner under test: init looks it up and cleanup sets it back to null. Every control
    // lookup below goes through it.
    NetworkPlanner* planner = nullptr;

    // Finds the planner's child of type T by object name. The default QWidget is enough where a
    // test only needs a focus target, a graphics effect or a key target.
    template <typename T = QWidget> T* control(const char* name) { return child<T>(planner, name); }
    // The split tab's subnet list. Its lines can number far beyond int, which is why the tests use
    // qint64 line indexes with it.
    LineListView* list() { return control<LineListView>(np::split::list); }
    QTableWidget* needs() { return control<QTableWidget>(np::vlsm::needs); }
    // The VLSM result is read through its model, so cells are compared as the display text the
    // table shows.
    QAbstractItemModel* result() { return control<QTableView>(np::vlsm::result)->model(); }

    // Sets both boxes and clicks the run button. Tests that need Enter in a box press it
    // themselves, so this helper only covers the button.
    void split(const QString& network, const QString& count) {
        control<QLineEdit>(np::split::network)->setText(network);
        control<QLineEdit>(np::split::count)->setText(count);
        control<QPushButton>(np::split::run)->click();
    }
    QStringList figures() {
        QStringList values;
        for (const char* name : np::split::figures)
            values << control<FigureBox>(name)->figure();
        return values;
    }
    // Goes through the clipboard and Ctrl+V with the needs table focused. That way the table's own
    // paste parsing is tested: header line, tab or comma fields, quoted counts and size limits.
    void paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        needs()->setFocus();
        xKeyClick(needs(), Qt::Key_V, Qt::ControlModifier);
    }
    // Empties the table first so the pasted rows are the only needs. It sets the point-to-point
    // box on every call because the box otherwise keeps its state from an earlier allocate in the
    // same test.
    void allocate(const QString& network, const QString& rows, bool p2p = false) {
        needs()->setRowCount(0);
        paste(rows);
        control<QLineEdit>(np::vlsm::network)->setText(network);
        control<QCheckBox>(np::vlsm::pointToPoint)->setChecked(p2p);
        control<QPushButton>(np::vlsm::run)->click();
    }
    QStringList resultRow(int row) {
        QStringList cells;
        for (int column = 0; column < result()->columnCount(); ++column)
            cells << result()->index(row, column).data().toString();
        return cells;
    }
    // One column down every result row in table order. For example, column 3 gives each need's
    // block, and the order it yields is the needs' order, not the order of allocation.
    QStringList resultColumn(int column) {
        QStringList cells;
        for (int row = 0; row < result()->rowCount(); ++row)
            cells << result()->index(row, column).data().toString();
        return cells;
    }
    // The free blocks as listed from top to bottom. The order matters, because
    // allocateByHosts_data expects them largest first.
    QStringList freeBlocks() {
        QStringList blocks;
        auto* list = control<QListWidget>(np::vlsm::freeBlocks);
        for (int row = 0; row < list->count(); ++row)
            blocks << list->item(row)->text();
        return blocks;
    }
    QString tooltipAtLine(qint64 line) { return test::tooltipAtLine(list(), line); }
    // Rows that take 10 ms a chunk of 65,536 one-byte rows, after an 8-byte header.
    static constexpr qint64 kSlowChunk = 1 << 16; // the rows the writer asks for at once
    // Builds a CsvRows with an 8-byte "header\r\n" and chunks × 65,536 one-byte rows. The size
    // callback returns n bytes for n rows. The fill callback sleeps 10 ms on each call, then
    // writes n 'x' characters and returns the end pointer from std::fill_n. So slowRows(60) takes
    // at least 0.6 s and writes 8 + 3,932,160 = 3,932,168 bytes.
    static CsvRows slowRows(int chunks) {
        return {"header\r\n", static_cast<std::uint64_t>(chunks) * kSlowChunk,
                [](std::uint64_t n) { return n; },
                [](char* out, std::uint64_t, std::uint64_t n) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    return std::fill_n(out, n, 'x');
                }};
    }
    // slow.csv in the test's folder, holding "earlier".
    QString earlierFile() {
        const QString path = QDir(fx->path()).filePath("slow.csv");
        // The QFile is closed when it goes out of scope, before the path is returned, so the write
        // under test finds "earlier" on disk. qFatal stops the whole run if the test folder cannot
        // be written at all.
        QFile earlier(path);
        if (!earlier.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        earlier.write("earlier");
        return path;
    }
    void checkEarlierFileAlone(const QString& path) {
        // Passes only if the content is still "earlier" and the folder, hidden files included,
        // holds slow.csv alone. That shows a cancelled write neither touched the earlier file nor
        // left a staging file beside it.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), "earlier");
        QCOMPARE(QDir(fx->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"slow.csv"});
    }
    // The VLSM tab's table holding needs r0, r1… with 1, 2… hosts, and nothing else.
    void numberedNeeds(int count) {
        // Index 1 is the 按主机数 tab. numberedNeeds(3) pastes "r0\t1\nr1\t2\nr2\t3\n", so row k is
        // named rk and needs k+1 hosts, which makes deleted and surviving rows easy to tell apart.
        control<QTabWidget>(np::tabs)->setCurrentIndex(1);
        needs()->setRowCount(0);
        QString rows;
        for (int row = 0; row < count; ++row)
            rows += QStringLiteral("r%1\t%2\n").arg(row).arg(row + 1);
        paste(rows);
    }
    // Looks among the top-level widgets for a visible one named kWriteProgressName, and returns
    // null while no write is showing progress. It is static because it touches no member, and the
    // tests call it from timers that fire while writeCsvWithProgress runs.
    static QProgressDialog* progressWindow() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == kWriteProgressName && window->isVisible())
                return qobject_cast<QProgressDialog*>(window);
        return nullptr;
    }
    void chooseFromMenu(const QString& caption) { test::chooseFromMenu(list(), caption); }
    // Consumes the next shown message and checks the whole refusal: its text, the error title, the
    // warning icon, and that the keyboard was put in the control at fault so the user can correct
    // it at once.
    void expectRefusal(const QString& text, QWidget* atFault) {
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.title, QString::fromUtf8(msg::kErrorTitle.chinese));
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QCOMPARE(planner->focusWidget(), atFault);
    }

private slots:
    void init() {
        // The planner is opened by triggering the same action the View menu holds. The test waits
        // until it is exposed, so geometry and focus checks see a shown window.
        openMainWindow();
        auto* open = child<QAction>(window.get(), mw::menu::networkPlanner);
        open->trigger();
        planner = child<NetworkPlanner>(window.get(), np::window);
        QVERIFY(QTest::qWaitForWindowExposed(planner));
    }
    void cleanup() {
        // Cleared before the main window is closed. init looks the planner up again for the next
        // test.
        planner = nullptr;
        closeMainWindow();
    }

    // Besides the menu entry, its caption and Ctrl+L, this checks that closing only hides the
    // planner. Pressing Ctrl+L later shows the same single NetworkPlanner with its network text
    // kept, and closing the main window hides it as well.
    void openedFromTheViewMenuAndClosedWithTheMainWindow() {
        auto* open = child<QAction>(window.get(), mw::menu::networkPlanner);
        QCOMPARE(open->text(), "网络规划器…");
        QCOMPARE(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QVERIFY(child<QMenu>(window.get(), mw::menu::view)->actions().contains(open));
        QCOMPARE(planner->windowTitle(), "网络规划器");
        auto* tabs = control<QTabWidget>(np::tabs);
        QCOMPARE(tabs->tabText(0), "按子网数");
        QCOMPARE(tabs->tabText(1), "按主机数");

        // Closed and opened again by its key from the main window's box: the same window,
        // input kept.
        control<QLineEdit>(np::split::network)->setText("10.0.0.0/8");
        planner->close();
        QVERIFY(!planner->isVisible());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The shortcut is pressed in the main window's first octet box, so Ctrl+L must work from
        // that box and not only through the menu.
        box(mw::planner::firstOctet)->setFocus();
        xKeyClick(box(mw::planner::firstOctet), Qt::Key_L, Qt::ControlModifier);
        QVERIFY(planner->isVisible());
        QCOMPARE(window->findChildren<NetworkPlanner*>().size(), 1);
        QCOMPARE(control<QLineEdit>(np::split::network)->text(), "10.0.0.0/8");

        window->close();
        QVERIFY(!planner->isVisible());
    }

    // On a screen smaller than its design size (offscreen is 800x600) it opens wholly on it.
    void fitsTheScreen() {
        // availableGeometry leaves out reserved screen areas. Both width and height must fit, and
        // the failure text prints both sizes.
        const QRect room = planner->screen()->availableGeometry();
        QVERIFY2(planner->height() <= room.height() && planner->width() <= room.width(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(planner->width())
                                .arg(planner->height())
                                .arg(room.width())
                                .arg(room.height())));
    }

    // Tab and Shift+Tab leave both tables, once a plan is shown too; Escape closes the window.
    void tabLeavesTheTablesAndEscapeCloses() {
        control<QTabWidget>(np::tabs)->setCurrentIndex(1);
        // 100 and 50 hosts in a /22 give two result rows, so both tables hold a current cell. Tab
        // and Shift+Tab must move the focus out of each table rather than between its cells.
        allocate("192.168.8.0/22", "a\t100\nb\t50\n");
        QCOMPARE(result()->rowCount(), 2);
        for (const char* name : {np::vlsm::needs, np::vlsm::result}) {
            auto* table = control<QAbstractItemView>(name);
            table->setFocus();
            table->setCurrentIndex(table->model()->index(0, 0));
            xKeyClick(table, Qt::Key_Tab);
            QVERIFY2(planner->focusWidget() != table, name);
            table->setFocus();
            xKeyClick(table, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(planner->focusWidget() != table, name);
        }
        // Escape goes to whatever holds the focus after the loop. QTRY_VERIFY waits because the
        // close may only happen once the event loop runs.
        xKeyClick(planner->focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!planner->isVisible());
    }

    // Each row gives a network, a count, the five figures, the first and last list lines and the
    // line count. lineCount is a QVariant because it can exceed int; in that case it is carried as
    // text.
    void splitByCount_data() {
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("lastLine");
        QTest::addColumn<QVariant>("lineCount");
        QTest::newRow("v4_cidr") << "10.20.0.0/16"
                                 << "300"
                                 << QStringList{"/25", "255.255.255.128", "128", "126", "512"}
                                 << "10.20.0.0/25"
                                 << "10.20.255.128/25" << QVariant(512);
        // The mask is given in dotted form instead of a length. 4 subnets need 2 bits, giving /18
        // blocks with 16,384 addresses and 16,382 hosts each.
        QTest::newRow("v4_dotted_mask")
            << "10.20.0.0 255.255.0.0"
            << "4" << QStringList{"/18", "255.255.192.0", "16,384", "16,382", "4"} << "10.20.0.0/18"
            << "10.20.192.0/18" << QVariant(4);
        QTest::newRow("v4_one_subnet")
            << "192.168.1.0/24"
            << "1" << QStringList{"/24", "255.255.255.0", "256", "254", "1"} << "192.168.1.0/24"
            << "192.168.1.0/24" << QVariant(1);
        // Splitting a /31 in 2 gives two /32 blocks of one address each, and that one address
        // counts as a usable host.
        QTest::newRow("v4_point_to_point")
            << "192.168.1.0/31"
            << "2" << QStringList{"/32", "255.255.255.255", "1", "1", "2"} << "192.168.1.0/32"
            << "192.168.1.1/32" << QVariant(2);
        // 1000 subnets need 10 bits, so the /40 is split at /50. Each block holds 2^78 =
        // 302,231,454,903,657,293,676,544 addresses. IPv6 rows leave the mask and host figures
        // empty.
        QTest::newRow("v6_sites") << "2001:db8:ab00::/40"
                                  << "1000"
                                  << QStringList{"/50", "", "302,231,454,903,657,293,676,544", "",
                                                 "1,024"}
                                  << "2001:db8:ab00::/50"
                                  << "2001:db8:abff:c000::/50" << QVariant(1024);
        // 2^32 subnets of a /32 give /64 blocks of 2^64 addresses each. The line count 4294967296
        // no longer fits int, so it is compared as text.
        QTest::newRow("v6_beyond_int")
            << "2001:db8::/32"
            << "4294967296"
            << QStringList{"/64", "", "18,446,744,073,709,551,616", "", "4,294,967,296"}
            << "2001:db8::/64"
            << "2001:db8:ffff:ffff::/64" << QVariant(QStringLiteral("4294967296"));
        // 2^128 subnets: the list holds the first 2^62 of them and says so.
        QTest::newRow("v6_everything")
            << "::/0"
            << "340282366920938463463374607431768211456"
            << QStringList{"/128", "", "1", "",
                           "340,282,366,920,938,463,463,374,607,431,768,211,456"}
            << "::/128"
            << "::3fff:ffff:ffff:ffff/128" << QVariant(QStringLiteral("4611686018427387904"));
    }
    void splitByCount() {
        QFETCH(QString, network);
        QFETCH(QString, count);
        QFETCH(QStringList, figures);
        QFETCH(QString, firstLine);
        QFETCH(QString, lastLine);
        QFETCH(QVariant, lineCount);
        split(network, count);
        // A successful split shows no message at all.
        QVERIFY(fx->messages.shown.isEmpty());
        QCOMPARE(this->figures(), figures);
        QCOMPARE(list()->property("lineCount"), lineCount);
        // The caption starts with 前 exactly when the list holds fewer lines than the subnets made.
        // The last figure, with its commas removed, differs from lineCount only in v6_everything,
        // where 2^128 subnets are cut to 2^62 lines.
        QCOMPARE(control<QLabel>(np::split::listCaption)->text().startsWith("前 "),
                 QString(figures.last()).remove(',') != lineCount.toString());
        const QString text = list()->property("text").toString();
        // Up to kMaxTextLines, the whole list is given as one text with one CRLF-ended line per
        // subnet. That text begins with the first expected line and ends with the last.
        if (list()->totalLines() <= LineListView::kMaxTextLines) {
            QVERIFY(text.startsWith(firstLine + "\r\n"));
            QVERIFY(text.endsWith(lastLine + "\r\n"));
            QCOMPARE(text.count("\r\n"), lineCount.toInt());
        } else {
            QVERIFY(text.isEmpty()); // too long to give as one text
        }
        // The last line drawn is the last subnet, however long the list.
        list()->setFocus();
        // End must reach the true last line, even beyond int, and scroll so that it is drawn.
        xKeyClick(list(), Qt::Key_End);
        QCOMPARE(list()->currentLineIndex(), list()->totalLines() - 1);
        QVERIFY(list()->topLine() + list()->visibleLineCount() >= list()->totalLines());
        // Shift+Up grows the selection one line upward and Shift+Down shrinks it back. That leaves
        // only the last line selected, so its text is that line with its CRLF.
        xKeyClick(list(), Qt::Key_Up, Qt::ShiftModifier);
        xKeyClick(list(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(list()->selectedText(), lastLine + "\r\n");
        QVERIFY(!tooltipAtLine(list()->currentLineIndex()).isEmpty());
    }

    void splitRefusalsEmptyTheEarlierResult_data() {
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("atFault");
        QTest::newRow("empty_prefix")
            << ""
            << "4" << QString::fromUtf8(msg::kEnterPrefix.chinese) << np::split::network;
        QTest::newRow("host_bits_set")
            << "10.20.1.0/16"
            << "4"
            << "网络前缀的主机位不为0，应为 10.20.0.0/16！" << np::split::network;
        QTest::newRow("not_a_prefix")
            << "10.20.0/16"
            << "4" << QString::fromUtf8(msg::kIllegalPrefix.chinese) << np::split::network;
        QTest::newRow("count_zero")
            << "10.20.0.0/16"
            << "0" << QString::fromUtf8(msg::kCountAboveZero.chinese) << np::split::count;
        QTest::newRow("count_not_a_number")
            << "10.20.0.0/16"
            << "abc" << QString::fromUtf8(msg::kSplitTargetForm.chinese) << np::split::count;
        // A /30 has two host bits, so it splits into at most 4 subnets. 5 is refused with a
        // message naming that limit.
        QTest::newRow("too_many") << "192.168.1.0/30"
                                  << "5"
                                  << "输入的子网数过多！192.168.1.0/30 最多可划分 4 "
                                     "个子网，请重新输入子网数！"
                                  << np::split::count;
    }
    void splitRefusalsEmptyTheEarlierResult() {
        QFETCH(QString, network);
        QFETCH(QString, count);
        QFETCH(QString, message);
        QFETCH(QString, atFault);
        // A valid /12 split into 16 is made first, so there is an earlier result for the refusal
        // to clear. The bad input is then run with Enter in the count box rather than the button.
        split("172.16.0.0/12", "16");
        // Enter in the count box runs the split as the button does.
        control<QLineEdit>(np::split::network)->setText(network);
        control<QLineEdit>(np::split::count)->setText(count);
        control<QLineEdit>(np::split::count)->setFocus();
        xKeyClick(control(np::split::count), Qt::Key_Return);
        expectRefusal(message, control(qPrintable(atFault)));
        // The earlier split does not stand beside the refusal as if it were current.
        QCOMPARE(figures(), QStringList(5, QString()));
        // All five figures are empty and the list is empty, so nothing from the /12 split remains.
        QVERIFY(list()->isEmpty());
    }

    void hoverTellsHostsOrRange_data() {
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("v4")
            << "10.20.0.0/16"
            << "4" << 1 << "序号：2　可用主机：10.20.64.1 - 10.20.127.254　广播地址：10.20.127.255";
        QTest::newRow("v4_slash31") << "10.0.0.0/30"
                                    << "2" << 1 << "序号：2　可用主机：10.0.0.2 - 10.0.0.3";
        // Halving a /48 gives /49 blocks. For IPv6 the tooltip shows the whole address range
        // instead of hosts and broadcast.
        QTest::newRow("v6") << "2001:db8::/48"
                            << "2" << 1
                            << "序号：2　地址范围：2001:db8:0:8000:: - "
                               "2001:db8:0:ffff:ffff:ffff:ffff:ffff";
    }
    void hoverTellsHostsOrRange() {
        QFETCH(QString, network);
        QFETCH(QString, count);
        QFETCH(int, line);
        QFETCH(QString, tooltip);
        split(network, count);
        QCOMPARE(tooltipAtLine(line), tooltip);
    }

    void copySelectedLines() {
        split("10.20.0.0/16", "4");
        list()->selectLines(1, 2);
        chooseFromMenu("复制所选行");
        QCOMPARE(QGuiApplication::clipboard()->text(), "10.20.64.0/18\r\n10.20.128.0/18\r\n");
        list()->selectLines(3, 3);
        xKeyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "10.20.192.0/18\r\n");
    }

    // Screen readers count lines in int: a longer list shows them its first INT_MAX lines, and
    // the lines in sight beyond those are none of its children.
    void screenReadersSeeTheLinesOfALongList() {
        // The 2^32 lines exceed int, so the accessible table reports INT_MAX rows. After Home, its
        // children are the visible lines and child 1 is the second /64. After End the current line
        // is 4294967295, past INT_MAX, and no child is exposed.
        split("2001:db8::/32", "4294967296");
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list());
        QVERIFY(iface && iface->tableInterface());
        QCOMPARE(iface->tableInterface()->rowCount(), INT_MAX);
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Home);
        QCOMPARE(iface->childCount(), list()->visibleLineCount());
        QCOMPARE(iface->child(1)->text(QAccessible::Name), "2001:db8:0:1::/64");
        QTest::keyClick(list(), Qt::Key_End);
        QCOMPARE(list()->currentLineIndex(), Q_INT64_C(4294967295));
        QCOMPARE(iface->childCount(), 0);
    }

    void tooManyLinesToCopyOrExport() {
        split("2001:db8::/32", "4294967296");
        QGuiApplication::clipboard()->setText("before");
        list()->setFocus();
        // Ctrl+A selects all 2^32 lines, more than the 4,194,304 the refusal names, so Ctrl+C
        // leaves "before" on the clipboard. The export is refused with its own line limit, and
        // split.csv never appears.
        xKeyClick(list(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(list()->selectionLast(), Q_INT64_C(4294967295));
        xKeyClick(list(), Qt::Key_C, Qt::ControlModifier);
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text, "所选行过多，一次最多复制 4194304 行！");
        QCOMPARE(QGuiApplication::clipboard()->text(), "before");

        fx->dialogs.fileName = QDir(fx->path()).filePath("split.csv");
        chooseFromMenu("导出为 CSV…");
        QCOMPARE(fx->messages.takeOne().text,
                 "列表超过 16777216 行，无法导出为 CSV！请改用命令行 pelmora-cli。");
        QVERIFY(!QFile::exists(fx->dialogs.fileName));
    }

    void csvExport() {
        // Splitting into 2 gives two /17 lines. The file is the UTF-8 byte-order mark, a header
        // row, and one CRLF-ended row per subnet holding its number, subnet, first and last host,
        // and broadcast. A message then names the file with native separators.
        split("10.20.0.0/16", "2");
        fx->dialogs.fileName = QDir(fx->path()).filePath("split.csv");
        chooseFromMenu("导出为 CSV…");
        QFile file(fx->dialogs.fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 "\xEF\xBB\xBF" +
                     QStringLiteral("序号,子网,第一个可用主机,最后一个可用主机,广播地址\r\n"
                                    "1,10.20.0.0/17,10.20.0.1,10.20.127.254,10.20.127.255\r\n"
                                    "2,10.20.128.0/17,10.20.128.1,10.20.255.254,10.20.255.255\r\n")
                         .toUtf8());
        QCOMPARE(fx->messages.takeOne().text,
                 "已导出到 " + QDir::toNativeSeparators(fx->dialogs.fileName));
    }

    void findTheSubnetHoldingAnAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<qint64>("line"); // -1: no subnet holds it
        QTest::newRow("first") << "2001:db8::1" << Q_INT64_C(0);
        QTest::newRow("beyond_int") << "2001:db8:ffff:fffe::abcd" << Q_INT64_C(4294967294);
        QTest::newRow("outside") << "2001:db9::1" << Q_INT64_C(-1);
        QTest::newRow("other_family") << "10.0.0.1" << Q_INT64_C(-1);
    }
    void findTheSubnetHoldingAnAddress() {
        QFETCH(QString, address);
        QFETCH(qint64, line);
        split("2001:db8::/32", "4294967296");
        test::checkFind(list(), *fx, address, line);
    }

    void findRefusesSomethingThatIsNoAddress() {
        split("10.20.0.0/16", "4");
        // The text for the input dialog is set before the menu item runs. 10.20.1 has only three
        // parts and is refused as no IP.
        fx->dialogs.text = QStringLiteral("10.20.1");
        chooseFromMenu("查找包含某 IP 的子网…");
        QCOMPARE(fx->messages.takeOne().text, "请输入合法IP！");
    }

    void allocateByHosts_data() {
        QTest::addColumn<bool>("p2p");
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QStringList>("free");
        QTest::addColumn<QString>("summary");
        QTest::newRow("links_as_slash30")
            << false << QStringList{"192.168.8.0/25",   "192.168.8.128/26", "192.168.8.192/27",
                                    "192.168.8.224/30", "192.168.8.228/30", "192.168.8.232/30",
                                    "192.168.8.236/30", "192.168.8.240/30"}
            << QStringList{"192.168.10.0/23", "192.168.9.0/24", "192.168.8.248/29",
                           "192.168.8.244/30"}
            << "已用地址：244　空闲地址：780　利用率：23.83%";
        // With the links as /31 pairs, the five links use 10 addresses: 234 used, 790 free,
        // 22.85%. The free space from .234 up is cut into a /31, a /30 and a /28, followed by the
        // /24 and the /23.
        QTest::newRow("links_as_slash31")
            << true << QStringList{"192.168.8.0/25",   "192.168.8.128/26", "192.168.8.192/27",
                                   "192.168.8.224/31", "192.168.8.226/31", "192.168.8.228/31",
                                   "192.168.8.230/31", "192.168.8.232/31"}
            << QStringList{"192.168.10.0/23", "192.168.9.0/24", "192.168.8.240/28",
                           "192.168.8.236/30", "192.168.8.234/31"}
            << "已用地址：234　空闲地址：790　利用率：22.85%";
    }
    void allocateByHosts() {
        QFETCH(bool, p2p);
        QFETCH(QStringList, blocks);
        QFETCH(QStringList, free);
        QFETCH(QString, summary);
        allocate("192.168.8.0/22", kOfficeNeeds, p2p);
        QVERIFY(fx->messages.shown.isEmpty());
        // Eleven columns, with the headers checked in order.
        QCOMPARE(result()->columnCount(), 11);
        QStringList headers;
        for (int column = 0; column < 11; ++column)
            headers << result()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"序号", "名称", "需要主机数", "网络地址/前缀", "子网掩码",
                                       "地址数", "第一个可用主机", "最后一个可用主机", "广播地址",
                                       "可用主机数", "未用主机数"}));
        // 120 hosts in a /25 of 128 addresses leave 126 usable hosts, 6 of them unused.
        QCOMPARE(resultRow(0),
                 (QStringList{"1", "销售", "120", "192.168.8.0/25", "255.255.255.128", "128",
                              "192.168.8.1", "192.168.8.126", "192.168.8.127", "126", "6"}));
        // Rows with blank names are given the name 子网 followed by their 1-based row number.
        QCOMPARE(resultColumn(1), (QStringList{"销售", "研发", "办公室", "子网4", "子网5", "子网6",
                                               "子网7", "子网8"}));
        QCOMPARE(resultColumn(3), blocks);
        QCOMPARE(freeBlocks(), free);
        QCOMPARE(control<QLabel>(np::vlsm::summary)->text(), summary);
        // A /31 link has an empty broadcast cell, and both of its addresses count as usable, so
        // none are left unused.
        if (p2p)
            QCOMPARE(resultRow(7),
                     (QStringList{"8", "子网8", "2", "192.168.8.232/31", "255.255.255.254", "2",
                                  "192.168.8.232", "192.168.8.233", "", "2", "0"}));
    }

    void needsThatDoNotFitAllocateNothing() {
        // The first plan, one /25 in a /24, succeeds. The second needs three /25s, so row 3 finds
        // no free space left. The refusal names that row and its size, clears what the first plan
        // showed, and puts the keyboard on row index 2, the 1-based row 3.
        allocate("192.168.1.0/24", "a\t100\r\n");
        allocate("192.168.1.0/24", "a\t100\r\nb\t100\r\nc\t100\r\n");
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.title, QString::fromUtf8(msg::kErrorTitle.chinese));
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QVERIFY2(shown.text.contains("第3行 c（100台主机，需要 /25）"), qPrintable(shown.text));
        QVERIFY2(shown.text.contains("此时已无空闲地址"), qPrintable(shown.text));
        QCOMPARE(result()->rowCount(), 0); // nor does the earlier plan stand beside it
        QVERIFY(freeBlocks().isEmpty());
        QCOMPARE(control<QLabel>(np::vlsm::summary)->text(), QString());
        QCOMPARE(planner->focusWidget(), needs());
        QCOMPARE(needs()->currentRow(), 2);
    }

    // Each row changes either the prefix or the second need's host count. Row numbers in messages
    // are 1-based, so a fault at row index 1 reads 第2行.
    void badInputNamesTheBoxOrRow_data() {
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("hostsOfRow2");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("atFault");
        QTest::newRow("no_prefix")
            << ""
            << "60" << QString::fromUtf8(msg::kEnterPrefix.chinese) << np::vlsm::network;
        QTest::newRow("host_bits_set")
            << "192.168.8.1/22"
            << "60"
            << "网络前缀的主机位不为0，应为 192.168.8.0/22！" << np::vlsm::network;
        QTest::newRow("ipv6") << "2001:db8::/64"
                              << "60" << QString::fromUtf8(msg::kVlsmNeedsIpv4.chinese)
                              << np::vlsm::network;
        QTest::newRow("hosts_zero") << "192.168.8.0/22"
                                    << "0"
                                    << "第2行：请输入大于0的主机数！" << np::vlsm::needs;
        QTest::newRow("hosts_not_a_number") << "192.168.8.0/22"
                                            << "六十"
                                            << "第2行：请输入大于0的主机数！" << np::vlsm::needs;
        QTest::newRow("hosts_blank") << "192.168.8.0/22"
                                     << ""
                                     << "第2行：请输入大于0的主机数！" << np::vlsm::needs;
    }
    void badInputNamesTheBoxOrRow() {
        QFETCH(QString, network);
        QFETCH(QString, hostsOfRow2);
        QFETCH(QString, message);
        QFETCH(QString, atFault);
        // A plan is made first so the refusal can be seen clearing it. The needs are then
        // replaced, and Enter is pressed in the prefix box.
        allocate("10.0.0.0/24", "x\t10\r\n");
        needs()->setRowCount(0);
        paste("销售\t120\r\n研发\t60\r\n");
        needs()->item(1, 1)->setText(hostsOfRow2);
        control<QLineEdit>(np::vlsm::network)->setText(network);
        control<QLineEdit>(np::vlsm::network)->setFocus();
        xKeyClick(control(np::vlsm::network), Qt::Key_Return);
        expectRefusal(message, control(qPrintable(atFault)));
        QCOMPARE(result()->rowCount(), 0); // the earlier plan is gone with the refusal
        // For a bad host count, the current row is the one the message names.
        if (atFault == np::vlsm::needs) QCOMPARE(needs()->currentRow(), 1);
    }

    void pasteRowsFromASpreadsheet() {
        needs()->setRowCount(0);
        // kOfficeNeeds holds a header line and eight rows. The header is dropped and the rows with
        // blank names keep blank names.
        paste(kOfficeNeeds); // the header line is left out
        QCOMPARE(needs()->rowCount(), 8);
        QCOMPARE(needs()->item(0, 0)->text(), "销售");
        QCOMPARE(needs()->item(2, 1)->text(), "25");
        QCOMPARE(needs()->item(3, 0)->text(), "");
        // More rows go after the last filled one.
        paste("实验室,14\n");
        // The line uses a comma instead of a tab and is appended after the eighth row.
        QCOMPARE(needs()->rowCount(), 9);
        QCOMPARE(needs()->item(8, 0)->text(), "实验室");

        // A bad line names itself and pastes nothing.
        paste("甲\t5\n乙\t很多\n");
        QCOMPARE(fx->messages.takeOne().text, "第2行：请输入大于0的主机数！");
        QCOMPARE(needs()->rowCount(), 9);
    }

    // The count box takes what an administrator types: grouped digits, or the length wanted.
    void splitCountForms_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("length"); // "": refused with message
        QTest::addColumn<QString>("message");
        // 4,096 subnets need 12 bits, so the /16 is split at /28, and the spaced form gives the
        // same. A length such as /26 is taken directly as the target, while /8 is shorter than the
        // /16 being split and is refused with the allowed range.
        QTest::newRow("grouped") << "4,096"
                                 << "/28"
                                 << "";
        QTest::newRow("spaces") << " 4 096 "
                                << "/28"
                                << "";
        QTest::newRow("target_length") << "/26"
                                       << "/26"
                                       << "";
        QTest::newRow("target_outside") << "/8"
                                        << ""
                                        << "目标前缀长度须在 /16 到 /32 之间！";
        QTest::newRow("words") << "很多"
                               << "" << QString::fromUtf8(msg::kSplitTargetForm.chinese);
        QTest::newRow("zero") << "0"
                              << "" << QString::fromUtf8(msg::kCountAboveZero.chinese);
    }
    void splitCountForms() {
        QFETCH(QString, count);
        QFETCH(QString, length);
        QFETCH(QString, message);
        // Either the first figure is the expected length with no message, or the refusal puts the
        // keyboard back in the count box.
        split("10.20.0.0/16", count);
        if (!length.isEmpty()) {
            QVERIFY(fx->messages.shown.isEmpty());
            QCOMPARE(figures().first(), length);
        } else {
            expectRefusal(message, control(np::split::count));
        }
    }

    // A figure too long for its box shows both ends, and whole where it is read or copied.
    void longFiguresAreShownWhole() {
        // Halving ::/0 gives /1 blocks of 2^127 addresses, a figure of 51 characters once grouped.
        // The tooltip and the accessible description carry it whole. The box shows either the
        // whole figure or one cut with U+2026 that keeps 170, and ,728, and the drawn text must
        // fit the content width.
        split("::/0", "2");
        auto* box = control<FigureBox>(np::split::addresses);
        const QString whole = "170,141,183,460,469,231,731,687,303,715,884,105,728";
        QCOMPARE(box->figure(), whole);
        QCOMPARE(box->toolTip(), whole);
        QCOMPARE(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description), whole);
        QVERIFY(box->text() == whole ||
                (box->text().contains(QChar(0x2026)) && box->text().startsWith("170,") &&
                 box->text().endsWith(",728")));
        QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) <= box->contentsRect().width());
        box->setFocus();
        // Ctrl+C in the box is expected to put the whole figure on the clipboard when the box
        // shows it cut. When the box shows it whole, the clipboard is expected to be empty.
        xKeyClick(box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), box->text() == whole ? QString() : whole);
        // 2^64 with its digits grouped fits whole.
        split("2001:db8::/32", "4294967296");
        // After that split, the addresses box holds the 26 characters of 2^64 grouped, and they
        // fit.
        QCOMPARE(control<FigureBox>(np::split::addresses)->text(), "18,446,744,073,709,551,616");
    }

    // Editing what a result was made from greys it and says so, until the next run.
    void editsMarkTheResultOutOfDate() {
        split("10.20.0.0/16", "4");
        auto* caption = control<QLabel>(np::split::listCaption);
        QVERIFY(!list()->graphicsEffect());
        control<QLineEdit>(np::split::count)->setFocus();
        // Typing 8 in the count box after a split marks the result stale: the caption says so, and
        // the list and the made count get a graphics effect. Enter reruns the split and removes
        // both.
        xKeyClick(control(np::split::count), Qt::Key_8);
        QVERIFY2(caption->text().startsWith("结果已过期，请重新计算"), qPrintable(caption->text()));
        QVERIFY(list()->graphicsEffect() && control(np::split::made)->graphicsEffect());
        xKeyClick(control(np::split::count), Qt::Key_Return);
        QVERIFY(!caption->text().startsWith("结果已过期"));
        QVERIFY(!list()->graphicsEffect() && !control(np::split::made)->graphicsEffect());

        control<QTabWidget>(np::tabs)->setCurrentIndex(1);
        allocate("192.168.8.0/22", kOfficeNeeds);
        auto* summary = control<QLabel>(np::vlsm::summary);
        // Editing a host count, or toggling the point-to-point box, marks the VLSM plan stale in
        // the same way. The run button clears it.
        needs()->item(0, 1)->setText("121");
        QCOMPARE(summary->text(), "结果已过期，请重新计算");
        QVERIFY(control(np::vlsm::result)->graphicsEffect());
        control<QPushButton>(np::vlsm::run)->click();
        QVERIFY(summary->text().startsWith("已用地址"));
        QVERIFY(!control(np::vlsm::result)->graphicsEffect());
        control<QCheckBox>(np::vlsm::pointToPoint)->toggle();
        QCOMPARE(summary->text(), "结果已过期，请重新计算");
        // A stale plan is not saved as if it were current.
        fx->dialogs.fileName = QDir(fx->path()).filePath("stale.csv");
        // Ctrl+S in the result table answers with the stale text, and stale.csv never appears.
        xKeyClick(control(np::vlsm::result), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fx->messages.takeOne().text, "结果已过期，请重新计算");
        QVERIFY(!QFile::exists(fx->dialogs.fileName));
    }

    // The VLSM rows copy as a spreadsheet takes them, export as the command line writes them,
    // and Ctrl+S saves the whole plan of the tab in front.
    void resultsLeaveTheWindow() {
        control<QTabWidget>(np::tabs)->setCurrentIndex(1);
        allocate("192.168.8.0/22", "销售\t120\n研发\t60\n");
        auto* view = control<QTableView>(np::vlsm::result);
        view->setFocus();
        view->selectRow(1);
        // Copying gives the header and the selected row, tab-separated with LF line ends, the way
        // a spreadsheet takes them. The CSV exports below use commas and CRLF instead.
        xKeyClick(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "序号\t名称\t需要主机数\t网络地址/前缀\t子网掩码\t地址数\t第一个可用主机\t"
                 "最后一个可用主机\t广播地址\t可用主机数\t未用主机数\n"
                 "2\t研发\t60\t192.168.8.128/26\t255.255.255.192\t64\t192.168.8.129\t"
                 "192.168.8.190\t192.168.8.191\t62\t2\n");

        // What the action wrote, and the message that named the file.
        const auto written = [this](const char* name, const auto& action) {
            // Runs one save with dialogs.fileName set to a file in the test folder. It returns the
            // message shown, or empty if none, and the file's UTF-8 text, or empty if it cannot be
            // opened. That way rows.csv, plan.csv and list.csv are checked the same way.
            fx->dialogs.fileName = QDir(fx->path()).filePath(QLatin1String(name));
            action();
            const QString said =
                fx->messages.shown.isEmpty() ? QString() : fx->messages.takeOne().text;
            QFile file(fx->dialogs.fileName);
            const QString text =
                file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            return std::pair{said, text};
        };
        const auto named = [this] {
            return "已导出到 " + QDir::toNativeSeparators(fx->dialogs.fileName);
        };
        const auto [rowsSaid, rows] =
            written("rows.csv", [&] { test::chooseFromMenu(view, "导出为 CSV…"); });
        QCOMPARE(rowsSaid, named());
        // The context menu held the keyboard, so the planner is made active again before Ctrl+S is
        // sent.
        planner->activateWindow(); // the menu took the keyboard for a while
        QVERIFY(QTest::qWaitForWindowActive(planner));
        QVERIFY(rows.contains(QStringLiteral("名称,需要主机数,网络地址/前缀,子网掩码,地址数,")));
        QVERIFY(rows.endsWith("\r\n研发,60,192.168.8.128/26,255.255.255.192,64,192.168.8.129,"
                              "192.168.8.190,192.168.8.191,62,2\r\n"));
        const auto [planSaid, plan] =
            written("plan.csv", [&] { xKeyClick(view, Qt::Key_S, Qt::ControlModifier); });
        QCOMPARE(planSaid, named());
        QVERIFY(plan.startsWith(rows));
        QVERIFY(plan.contains("\r\n剩余的空闲地址块\r\n192.168.10.0/23\r\n"));
        QVERIFY(plan.endsWith("已用地址：192　空闲地址：832　利用率：18.75%\r\n"));

        control<QTabWidget>(np::tabs)->setCurrentIndex(0);
        split("10.20.0.0/16", "2");
        const auto [listSaid, list] = written("list.csv", [&] {
            // The same Ctrl+S on the split tab saves that tab's list instead.
            xKeyClick(control(np::split::count), Qt::Key_S, Qt::ControlModifier);
        });
        QCOMPARE(listSaid, named());
        QVERIFY(list.endsWith("2,10.20.128.0/17,10.20.128.1,10.20.255.254,10.20.255.255\r\n"));
        // Nothing to save says so.
        split("10.20.0.0/16", "0");
        fx->messages.takeOne();
        xKeyClick(control(np::split::count), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fx->messages.takeOne().text, "暂无内容可保存！");
    }

    // A folder that cannot be written: the message says why, and no file is left.
    void exportFailureSaysWhy() {
        split("10.20.0.0/16", "2");
        // The folder named missing does not exist, so the message starts with the native path
        // followed by a reason in brackets. No file is created.
        fx->dialogs.fileName = QDir(fx->path()).filePath("missing/list.csv");
        xKeyClick(control(np::split::count), Qt::Key_S, Qt::ControlModifier);
        const ShownMessage shown = fx->messages.takeOne();
        QVERIFY2(shown.text.startsWith("保存失败：" +
                                       QDir::toNativeSeparators(fx->dialogs.fileName) + "（"),
                 qPrintable(shown.text));
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QVERIFY(!QFile::exists(fx->dialogs.fileName));
    }

    // Opening puts the keyboard in the prefix box; Ctrl+Tab and Ctrl+PageDown switch tabs from
    // anywhere, the keyboard going to the other tab's prefix box.
    void openingAndSwitchingTabsFocusThePrefix() {
        auto* tabs = control<QTabWidget>(np::tabs);
        control<QLineEdit>(np::split::network)->setText("10.0.0.0/8");
        planner->close();
        window->activateWindow(); // where the user presses Ctrl+L
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Reopening gives the split prefix box the keyboard with its earlier text selected, so
        // typing replaces it.
        child<QAction>(window.get(), mw::menu::networkPlanner)->trigger();
        QVERIFY(QTest::qWaitForWindowActive(planner));
        QTRY_COMPARE(QApplication::focusWidget(), control(np::split::network));
        QCOMPARE(control<QLineEdit>(np::split::network)->selectedText(), "10.0.0.0/8");

        control<QLineEdit>(np::split::count)->setFocus();
        // Ctrl+Tab from the count box and Ctrl+PageDown from the needs table each move to the
        // other of the two tabs. The focus lands on that tab's prefix box.
        xKeyClick(control(np::split::count), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), control(np::vlsm::network));
        needs()->setFocus();
        xKeyClick(needs(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), control(np::split::network));
    }

    // The list shows a current line as soon as it has the keyboard, and Ctrl+C copies it.
    void copyWithoutSelectionTakesTheCurrentLine() {
        split("10.20.0.0/16", "4");
        QGuiApplication::clipboard()->clear();
        list()->setFocus();
        xKeyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "10.20.0.0/18\r\n");
    }

    // Enter on the last cell, Insert or Ctrl+Enter add a row and start on its name; Delete
    // removes the selected rows; 清空 empties the table and the plan.
    void needsTableKeys() {
        control<QTabWidget>(np::tabs)->setCurrentIndex(1);
        allocate("10.0.0.0/24", "a\t1\nb\t2\nc\t3\n");
        needs()->setFocus();
        needs()->setCurrentCell(2, 1);
        // Return on the host cell of the last row appends row 3 and opens an editor on its name.
        // Screen readers hear that editor as 名称.
        xKeyClick(needs(), Qt::Key_Return);
        QCOMPARE(needs()->rowCount(), 4);
        QCOMPARE(needs()->currentRow(), 3);
        QCOMPARE(needs()->currentColumn(), 0);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && needs()->isAncestorOf(editor)); // the name's editor is open
        QCOMPARE(QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name), "名称");
        xKeyClick(editor, Qt::Key_Escape);
        needs()->setFocus();
        // After Escape closes the editor, Insert adds another row, making five.
        xKeyClick(needs(), Qt::Key_Insert);
        QCOMPARE(needs()->rowCount(), 5);

        needs()->clearSelection();
        needs()->selectRow(0);
        needs()->selectionModel()->select(needs()->model()->index(1, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Rows 0 and 1 are deleted from a, b, c and the two new blank rows, which leaves c first
        // of three rows.
        xKeyClick(needs(), Qt::Key_Delete);
        QCOMPARE(needs()->rowCount(), 3);
        QCOMPARE(needs()->item(0, 0)->text(), "c");

        auto* clear = control<QPushButton>(np::vlsm::clearNeeds);
        QCOMPARE(clear->text(), "清空");
        // 清空 leaves a single blank row and clears both the result and the summary.
        clear->click();
        QCOMPARE(needs()->rowCount(), 1);
        QVERIFY(!needs()->item(0, 0) || needs()->item(0, 0)->text().isEmpty());
        QCOMPARE(result()->rowCount(), 0);
        QCOMPARE(control<QLabel>(np::vlsm::summary)->text(), QString());
    }

    // Delete removes every selected row however the selection was made up, and only those.
    void deleteRemovesTheSelectedRuns_data() {
        // Each run lists its first and last rows, with both columns selected. {1,2}, {5,5} and
        // {7,8} remove 5 of 10 rows. The overlap {2,5} with {4,7} removes rows 2 to 7, each once.
        // With nothing selected, the current row r4 goes. {0,9} leaves no names.
        QTest::addColumn<SelectedRuns>("ranges");
        QTest::addColumn<QString>("left");
        QTest::addRow("separate runs") << SelectedRuns{{1, 2}, {5, 5}, {7, 8}} << "r0 r3 r4 r6 r9";
        QTest::addRow("overlapping ranges") << SelectedRuns{{2, 5}, {4, 7}} << "r0 r1 r8 r9";
        QTest::addRow("touching ranges") << SelectedRuns{{0, 1}, {2, 3}} << "r4 r5 r6 r7 r8 r9";
        QTest::addRow("none: the current row") << SelectedRuns{} << "r0 r1 r2 r3 r5 r6 r7 r8 r9";
        QTest::addRow("every row") << SelectedRuns{{0, 9}} << "";
    }
    void deleteRemovesTheSelectedRuns() {
        QFETCH(SelectedRuns, ranges);
        QFETCH(QString, left);
        numberedNeeds(10);
        needs()->setCurrentCell(4, 0);
        // Row 4 stays current after the selection is cleared; it is what Delete removes when no
        // run is selected.
        needs()->clearSelection();
        QItemSelectionModel* selection = needs()->selectionModel();
        for (const auto& [first, last] : ranges)
            selection->select(
                QItemSelection(needs()->model()->index(first, 0), needs()->model()->index(last, 1)),
                QItemSelectionModel::Select);
        xKeyClick(needs(), Qt::Key_Delete);
        QStringList names;
        for (int row = 0; row < needs()->rowCount(); ++row)
            if (needs()->item(row, 0)) names << needs()->item(row, 0)->text();
        QCOMPARE(names.join(' '), left);
        QVERIFY(needs()->rowCount() >= 1); // an empty table keeps a row to type into
    }

    // A selection of many scattered rows (more runs than go one at a time) leaves the others
    // in order, each name beside its own count.
    void deleteOfManyScatteredRows() {
        // The even rows make 150 separate one-row runs. The survivors keep their order, with each
        // name beside its own count: row k holds r(2k+1) needing 2k+2 hosts, so row 0 is r1 with
        // 2.
        numberedNeeds(300);
        needs()->clearSelection();
        QItemSelection even;
        for (int row = 0; row < 300; row += 2)
            even.select(needs()->model()->index(row, 0), needs()->model()->index(row, 1));
        needs()->selectionModel()->select(even, QItemSelectionModel::Select);
        xKeyClick(needs(), Qt::Key_Delete);
        QCOMPARE(needs()->rowCount(), 150);
        for (int row = 0; row < 150; ++row) {
            QCOMPARE(needs()->item(row, 0)->text(), QStringLiteral("r%1").arg(2 * row + 1));
            QCOMPARE(needs()->item(row, 1)->text(), QString::number(2 * row + 2));
        }
        QVERIFY(needs()->selectionModel()->selectedRows().isEmpty());
    }

    // Counts typed with grouping are read; typed and pasted counts align alike.
    void groupedHostCountsAndAlignment() {
        control<QTabWidget>(np::tabs)->setCurrentIndex(1);
        needs()->setRowCount(0);
        // The quotes keep the comma in 3,000 from splitting the field.
        paste("campus\t\"3,000\"\n");
        // Typed as a user types, through the cell's editor.
        needs()->setFocus();
        needs()->setCurrentCell(0, 1);
        // Insert with cell (0,1) current adds a row and opens the editor on its name. Tab then
        // moves the editor to the host count.
        xKeyClick(needs(), Qt::Key_Insert);
        QTest::keyClicks(QApplication::focusWidget(), "lab");
        xKeyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "1,000");
        xKeyClick(QApplication::focusWidget(), Qt::Key_Return);
        control<QLineEdit>(np::vlsm::network)->setText("10.0.0.0/16");
        // 3,000 hosts take a /20 of 4,096 addresses and 1,000 take a /22 of 1,024. That uses 5,120
        // of 65,536, leaving 60,416 free, 7.81%. The counts show grouped, as they were entered.
        control<QPushButton>(np::vlsm::run)->click();
        QVERIFY(fx->messages.shown.isEmpty());
        QCOMPARE(resultColumn(2), (QStringList{"3,000", "1,000"}));
        QCOMPARE(control<QLabel>(np::vlsm::summary)->text(),
                 "已用地址：5,120　空闲地址：60,416　利用率：7.81%");
        // Only the horizontal alignment bits are compared, for the pasted row and the typed row
        // alike.
        for (int row = 0; row < 2; ++row)
            QCOMPARE(needs()->model()->index(row, 1).data(Qt::TextAlignmentRole).toInt() &
                         Qt::AlignHorizontal_Mask,
                     Qt::AlignRight);
    }

    // A paste that holds no need, or would take the table past its limit, says so.
    void pastesWithinTheTablesLimit() {
        control<QTabWidget>(np::tabs)->setCurrentIndex(1);
        needs()->setRowCount(0);
        // A header and a blank line hold no need.
        paste("名称\t主机数\n\n");
        QCOMPARE(fx->messages.takeOne().text, "剪贴板中没有子网及其主机数！");
        QString half;
        // 40,000 blank-named rows that need 2 hosts each. A second copy would make 80,000, above
        // the 65,536 the message names, so it is refused whole and the table stays at 40,000.
        for (int i = 0; i < 40000; ++i)
            half += QStringLiteral("\t2\n");
        paste(half);
        QVERIFY(fx->messages.shown.isEmpty());
        paste(half); // 80,000 in the table: refused whole
        QCOMPARE(fx->messages.takeOne().text, "子网最多65536个，请减少子网数！");
        QCOMPARE(needs()->rowCount(), 40000);
        // 17 << 20 is 17,825,792 commas, over the 16 MB the message names. The table keeps its
        // 40,000 rows.
        paste(QString(17 << 20, QChar(',')));
        QCOMPARE(fx->messages.takeOne().text, "剪贴板中的内容超过 16 MB，无法粘贴！");
        QCOMPARE(needs()->rowCount(), 40000);
    }

    // Screen readers: every control is named by its caption, the window is a window, a run is
    // announced, and the list's lines carry what hovering shows.
    void screenReadersHearThePlanner() {
        const QList<QPair<const char*, QString>> names = {
            {np::split::network, "网络前缀"}, {np::split::count, "子网个数"},
            {np::split::list, "子网列表"},    {np::split::made, "划分出的子网数"},
            {np::vlsm::network, "网络前缀"},  {np::vlsm::needs, "子网及其主机数"},
            {np::vlsm::result, "分配结果"},   {np::vlsm::freeBlocks, "剩余的空闲地址块"}};
        for (const auto& [name, expected] : names)
            QCOMPARE(QAccessible::queryAccessibleInterface(control(name))->text(QAccessible::Name),
                     expected);
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(planner);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), "网络规划器");

        // installUpdateHandler takes a plain function pointer, so the lambda captures nothing. The
        // events heard and the object listened for are kept in statics, and the list is cleared on
        // each run.
        static QList<QAccessible::Event> heard;
        static QObject* heardFrom = nullptr;
        heard.clear();
        const auto before = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->object() == heardFrom) heard << event->type();
        });
        QAccessible::setActive(true);
        heardFrom = control(np::vlsm::summary);
        control<QTabWidget>(np::tabs)->setCurrentIndex(1);
        allocate("192.168.8.0/22", kOfficeNeeds);
        // The previous handler is put back before any check can end the test early.
        QAccessible::installUpdateHandler(before);
        // Events reach a handler only where the platform has an accessibility bridge.
        if (QAccessible::isActive()) QVERIFY(heard.contains(QAccessible::NameChanged));
        // The summary's accessible name is the new summary for the office needs: 244 used, 780
        // free.
        QCOMPARE(QAccessible::queryAccessibleInterface(control(np::vlsm::summary))
                     ->text(QAccessible::Name),
                 "已用地址：244　空闲地址：780　利用率：23.83%");

        split("10.20.0.0/16", "4");
        list()->setFocus();
        QAccessibleInterface* lines = QAccessible::queryAccessibleInterface(list());
        QCOMPARE(lines->child(1)->text(QAccessible::Description),
                 "序号：2　可用主机：10.20.64.1 - 10.20.127.254　广播地址：10.20.127.255");
    }

    // A long export shows its progress with 取消, the window answering meanwhile; cancelled
    // (取消 clicked, or Escape), it leaves the earlier file as it was and nothing beside it.
    void longExportShowsProgressAndCancels_data() {
        QTest::addColumn<bool>("escape");
        QTest::addRow("取消 clicked") << false;
        QTest::addRow("Escape") << true;
    }
    void longExportShowsProgressAndCancels() {
        QFETCH(bool, escape);
        // Each row starts with slow.csv holding "earlier", which the cancelled write must leave as
        // it was.
        const QString path = earlierFile();
        int answered = 0; // timers that ran while the file was being written
        // Counts firings of a 50 ms timer during the write. Any count above zero shows the event
        // loop ran while the rows were written.
        QTimer ticks;
        connect(&ticks, &QTimer::timeout, [&] { ++answered; });
        ticks.start(50);
        bool sawProgress = false;
        QTimer watch;
        // Polls every 50 ms until the progress window shows, then clicks 取消 or sends Escape to the
        // focus. For Escape, activateWindow is returned just to end this tick, and the key is sent
        // on a later tick once the dialog is active.
        connect(&watch, &QTimer::timeout, [&] {
            QProgressDialog* dialog = progressWindow();
            if (!dialog) return;
            QCOMPARE(dialog->findChild<QPushButton*>()->text(), "取消");
            if (!escape) {
                sawProgress = true;
                return QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            }
            if (QApplication::activeWindow() != dialog) return dialog->activateWindow();
            sawProgress = true;
            keyToFocus(Qt::Key_Escape);
        });
        watch.start(50);
        // 400 chunks take at least 4 s, so the cancel arrives well before the write could end.
        const LongWrite outcome = writeCsvWithProgress(planner, path, slowRows(400));
        QVERIFY(sawProgress);
        QVERIFY(outcome.cancelled && !outcome.written);
        QVERIFY(answered > 0); // the window thread ran its timers meanwhile
        checkEarlierFileAlone(path);
    }

    // While a file is being written, 退出 (also from the progress window's keys), closing the
    // main window or closing the planner asks first: yes cancels the write and closes, no
    // lets it finish. A signal to quit cancels it without asking.
    void closingWhileWritingAsks_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<bool>("mainClosed");
        QTest::addColumn<bool>("plannerClosed");
        const QString quit = "文件正在保存，确定要取消保存并退出吗？";
        const QString close = "文件正在保存，确定要取消保存并关闭此窗口吗？";
        QTest::addRow("exit keys in the progress window, yes")
            << "keys" << true << quit << true << true;
        QTest::addRow("exit keys in the progress window, no")
            << "keys" << false << quit << false << false;
        QTest::addRow("main window closed, yes") << "main" << true << quit << true << true;
        QTest::addRow("main window closed, no") << "main" << false << quit << false << false;
        QTest::addRow("planner closed, yes") << "planner" << true << close << false << true;
        QTest::addRow("planner closed, no") << "planner" << false << close << false << false;
        QTest::addRow("signal to quit") << "signal" << false << QString() << true << true;
    }
    void closingWhileWritingAsks() {
        QFETCH(QString, how);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(bool, mainClosed);
        QFETCH(bool, plannerClosed);
        const QString path = earlierFile();
        // The answer to the one question that may be asked is queued before the write starts.
        fx->messages.answers.push_back(yes ? MessageAnswer::Yes : MessageAnswer::No);
        QSignalSpy closed(window.get(), &MainWindow::closed);
        bool acted = false;
        QTimer watch;
        // acted limits the action to a single tick. Ctrl+E is sent only once the progress window
        // is active. The signal row cancels the writes and then closes the main window, which asks
        // nothing.
        connect(&watch, &QTimer::timeout, [&] {
            QProgressDialog* dialog = progressWindow();
            if (acted || !dialog) return;
            if (how == "keys") {
                // The keyboard is in the progress window, as it is once the window shows.
                if (QApplication::activeWindow() != dialog) return dialog->activateWindow();
                acted = true;
                keyToFocus(Qt::Key_E, Qt::ControlModifier);
                return;
            }
            acted = true;
            if (how == "planner") return void(planner->close());
            if (how == "signal") cancelWrites(); // as the program's signal handler does
            window->close();
        });
        watch.start(20);
        constexpr int kChunks = 60; // 0.6 s at least: long enough to show its progress
        const LongWrite outcome = writeCsvWithProgress(planner, path, slowRows(kChunks));
        QVERIFY(acted);
        // Only the rows that close the planner cancel the write; in the others the write runs to
        // its end.
        QCOMPARE(outcome.cancelled, plannerClosed);
        QCOMPARE(outcome.written, !plannerClosed);
        if (question.isEmpty()) {
            QVERIFY(fx->messages.shown.isEmpty());
        } else {
            const ShownMessage shown = fx->messages.takeOne();
            QCOMPARE(shown.text, question);
            QCOMPARE(shown.buttons, MessageButtons::YesNo);
        }
        // MainWindow::closed is emitted once in each row that closes the main window, and never in
        // the others.
        QCOMPARE(closed.size(), mainClosed ? 1 : 0);
        QCOMPARE(window->isVisible(), !mainClosed);
        QCOMPARE(planner->isVisible(), !plannerClosed);
        // When the write finished, the file is the 8-byte header plus 60 × 65,536 bytes, 3,932,168
        // in all.
        if (outcome.cancelled)
            checkEarlierFileAlone(path);
        else
            QCOMPARE(QFileInfo(path).size(), qint64{8 + kChunks * kSlowChunk});
        // No write is still under way, whichever way the row ended.
        QVERIFY(!writeUnderWay());
    }

    // 是 to quitting, then 取消 to a plan's unsaved changes: the program stays open, and the
    // file goes on being written.
    void anUnsavedPlanKeptOpenKeepsTheWrite() {
        split("172.16.0.0/16", "4");
        // Keeping the split opens an address plan window whose plan has unsaved changes.
        control<QPushButton>(np::split::keep)->click(); // a plan, not yet saved
        auto* plan = window->findChild<QWidget*>(ap::window);
        const QString path = earlierFile();
        // Yes answers the question about quitting while saving. Cancel answers the plan's
        // unsaved-changes question, which stops the quit, so the write runs to completion.
        fx->messages.answers = {MessageAnswer::Yes};
        fx->planDialogs.unsaved = {UnsavedAnswer::Cancel};
        bool acted = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (acted || !progressWindow()) return;
            acted = true;
            window->close();
        });
        watch.start(20);
        constexpr int kChunks = 60;
        const LongWrite outcome = writeCsvWithProgress(planner, path, slowRows(kChunks));
        QVERIFY(acted);
        QVERIFY(outcome.written);
        QCOMPARE(fx->messages.takeOne().text, "文件正在保存，确定要取消保存并退出吗？");
        // The main window, the address plan and the planner all stay visible.
        for (QWidget* open : std::initializer_list<QWidget*>{window.get(), plan, planner})
            QVERIFY2(open->isVisible(), qPrintable(open->objectName()));
        QCOMPARE(QFileInfo(path).size(), qint64{8 + kChunks * kSlowChunk});
    }

    // One file at a time: another export while one is being written says it must wait.
    void oneWriteAtATime() {
        const QString path = earlierFile();
        split("10.20.0.0/16", "4");
        fx->dialogs.fileName = QDir(fx->path()).filePath("other.csv");
        // singleShot(0) runs once the event loop turns inside writeCsvWithProgress, so the second
        // export is tried while the first is writing. cancelWrites then ends the slow write, which
        // would otherwise take 4 s or more.
        QTimer::singleShot(0, [this] {
            chooseFromMenu("导出为 CSV…");
            cancelWrites();
        });
        const LongWrite outcome = writeCsvWithProgress(planner, path, slowRows(400));
        QVERIFY(outcome.cancelled);
        QCOMPARE(fx->messages.takeOne().text, "另一个文件正在保存，请等它完成或取消后再试！");
        // dialogs.suggested stays empty because the refusal comes before any save dialog.
        QVERIFY(fx->dialogs.suggested.isEmpty()); // not even asked where
        checkEarlierFileAlone(path);
    }

    // 在地址规划中打开 turns the result in front into a kept plan; an out-of-date one is not.
    void resultsOpenInTheAddressPlan() {
        split("172.16.0.0/16", "4");
        // Keeping a split into 4 gives the plan tree one top row with four children.
        control<QPushButton>(np::split::keep)->click();
        auto* plan = window->findChild<QWidget*>(ap::window);
        QVERIFY(plan && plan->isVisible());
        auto* tree = child<QTreeView>(plan, ap::tree);
        QCOMPARE(tree->model()->rowCount(), 1);
        QCOMPARE(tree->model()->rowCount(tree->model()->index(0, 0)), 4);

        control<QTabWidget>(np::tabs)->setCurrentIndex(1);
        allocate("10.0.0.0/24", "a\t100\nb\t20\n");
        // Keeping the VLSM result adds a second top row.
        control<QPushButton>(np::vlsm::keep)->click();
        QCOMPARE(tree->model()->rowCount(), 2);

        // Toggling the point-to-point box marks the result stale, so keep is refused and the tree
        // keeps its 2 rows.
        control<QCheckBox>(np::vlsm::pointToPoint)->toggle();
        control<QPushButton>(np::vlsm::keep)->click();
        QCOMPARE(fx->messages.takeOne().text, "结果已过期，请重新计算");
        QCOMPARE(tree->model()->rowCount(), 2);
    }

    // Opened the first time, the window stands over its owner, wholly on the screen.
    void opensOverTheMainWindow() {
        const QRect room = planner->screen()->availableGeometry();
        QVERIFY(room.contains(planner->frameGeometry().topLeft()));
        // The window counts as over the main window when the two centres are within 40 pixels,
        // measured by Manhattan length. An offset at least half the spare room in either direction
        // is also accepted, as the screen edge having moved it.
        const QPoint offset = planner->frameGeometry().center() - window->frameGeometry().center();
        const QSize slack = (room.size() - planner->frameGeometry().size()) / 2;
        QVERIFY2(offset.manhattanLength() <= 40 || std::abs(offset.x()) >= slack.width() ||
                     std::abs(offset.y()) >= slack.height(),
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    void rowsAreAddedRemovedAndMoved() {
        needs()->setRowCount(0);
        paste("a\t1\nb\t2\nc\t3\n");
        const auto names = [this] {
            QStringList values;
            for (int row = 0; row < needs()->rowCount(); ++row)
                values << (needs()->item(row, 0) ? needs()->item(row, 0)->text() : QString());
            return values;
        };
        needs()->setCurrentCell(0, 0);
        // needDown moves the current row down and keeps it current, so a goes to row 1. needUp
        // twice brings it back, and the second press leaves it at row 0.
        control<QPushButton>(np::vlsm::needDown)->click();
        QCOMPARE(names(), (QStringList{"b", "a", "c"}));
        QCOMPARE(needs()->currentRow(), 1);
        control<QPushButton>(np::vlsm::needUp)->click();
        control<QPushButton>(np::vlsm::needUp)->click(); // stays at the top
        QCOMPARE(names(), (QStringList{"a", "b", "c"}));
        needs()->setCurrentCell(1, 0);
        // addNeed inserts a blank row below the current one and makes it current.
        control<QPushButton>(np::vlsm::addNeed)->click();
        QCOMPARE(names(), (QStringList{"a", "b", "", "c"}));
        QCOMPARE(needs()->currentRow(), 2);
        // A real click on row 0's cell makes it the row that removeNeeds removes.
        QTest::mouseClick(needs()->viewport(), Qt::LeftButton, {},
                          needs()->visualItemRect(needs()->item(0, 0)).center());
        control<QPushButton>(np::vlsm::removeNeeds)->click();
        QCOMPARE(names(), (QStringList{"b", "", "c"}));
        // The blank row is no need.
        control<QLineEdit>(np::vlsm::network)->setText("10.0.0.0/24");
        control<QPushButton>(np::vlsm::run)->click();
        QVERIFY(fx->messages.shown.isEmpty());
        QCOMPARE(resultColumn(3), (QStringList{"10.0.0.8/30", "10.0.0.0/29"})); // largest first
    }
};

PELMORA_UI_TEST_MAIN(TestNetworkPlanner)
#include "tst_network_planner.moc"
