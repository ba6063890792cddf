// Beyond the plain list: subnet details on hover, the list's context menu (copy, CSV, find),
// smart paste of whole addresses, and the picture of the mask.
#include "tests/ui/list_view_test.h"
#include "tests/ui/main_window_test.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/planner.h"
#include "ui/subnet_list_view.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>

namespace mw = pelmora::main_window_names;

using namespace pelmora;
using namespace pelmora::test;

class TestListExtras : public MainWindowTest {
    Q_OBJECT

private:
    SubnetListView* list() { return child<SubnetListView>(window.get(), mw::planner::list); }
    // Fills the three octet boxes and the subnet count, then runs the calculation. One Yes answer
    // is queued first so that a question raised during calculate() gets an answer. The recorded
    // messages are cleared afterwards, so each test checks only the messages its own steps
    // produce.
    void plan(const QString& t1, const QString& t2, const QString& t3, const QString& count) {
        box(mw::planner::firstOctet)->setText(t1);
        box(mw::planner::secondOctet)->setText(t2);
        box(mw::planner::thirdOctet)->setText(t3);
        box(mw::planner::count)->setText(count);
        fx->messages.answers.push_back(MessageAnswer::Yes);
        window->planner().calculate();
        fx->messages.shown.clear();
    }
    QString tooltipAtLine(qint64 line) { return test::tooltipAtLine(list(), line); }
    void chooseFromMenu(const QString& caption) { test::chooseFromMenu(list(), caption); }
    // Puts the text on the system clipboard and presses Ctrl+V in the focused box, so the paste
    // goes through the box's own key handling rather than a direct setText.
    void paste(QLineEdit* target, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }
    // Reads the boxes in the order the names are given, so the result lines up with the expected
    // texts of a data row; an empty box stays in place as an empty entry.
    QStringList texts(const QStringList& names) {
        QStringList values;
        for (const QString& name : names)
            values << box(qPrintable(name))->text();
        return values;
    }

private slots:
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    void tooltips_data() {
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("classC") << QStringList{"192", "168", "1", "8"} << 1
                                << "可用主机：192.168.1.33 - 192.168.1.62　广播地址：192.168.1.63";
        QTest::newRow("classB")
            << QStringList{"172", "16", "0", "4"} << 1
            << "可用主机：172.16.64.1 - 172.16.127.254　广播地址：172.16.127.255";
        QTest::newRow("classA") << QStringList{"10", "0", "0", "1000"} << 1
                                << "可用主机：10.0.64.1 - 10.0.127.254　广播地址：10.0.127.255";
        QTest::newRow("all_zeros")
            << QStringList{"192", "168", "1", "8"} << 0
            << "可用主机：192.168.1.1 - 192.168.1.30　广播地址：192.168.1.31\n"
               "全0子网：部分旧设备不支持（见“注!”）";
        QTest::newRow("all_ones")
            << QStringList{"192", "168", "1", "8"} << 7
            << "可用主机：192.168.1.225 - 192.168.1.254　广播地址：192.168.1.255\n"
               "全1子网：部分旧设备不支持（见“注!”）";
    }
    void tooltips() {
        QFETCH(QStringList, input);
        QFETCH(int, line);
        QFETCH(QString, tooltip);
        plan(input[0], input[1], input[2], input[3]);
        // Scrolls back to the top so the line is found from a known scroll position.
        list()->verticalScrollBar()->setValue(0);
        QCOMPARE(tooltipAtLine(line), tooltip);
        // The list itself stays network addresses only.
        QVERIFY(!list()->text().contains(QStringLiteral("主机")));
    }

    void copySelectedLines() {
        plan("192", "168", "1", "8");
        list()->selectLines(2, 4);
        chooseFromMenu("复制所选行");
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "192.168.1.64\r\n192.168.1.96\r\n192.168.1.128\r\n");
        list()->selectLines(1, 1);
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "192.168.1.32\r\n");
    }

    // Four subnets of 192.168.1 are /26 blocks of 64. The file starts with the UTF-8 byte order
    // mark EF BB BF, then a header row and one numbered row per subnet: network, first host, last
    // host, broadcast, each line ending in CRLF.
    void csvExport() {
        plan("192", "168", "1", "4");
        fx->dialogs.fileName = QDir(fx->path()).filePath("plan.csv");
        chooseFromMenu("导出为 CSV…");
        QFile file(fx->dialogs.fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 "\xEF\xBB\xBF" +
                     QStringLiteral("序号,网络地址,第一个可用主机,最后一个可用主机,广播地址\r\n"
                                    "1,192.168.1.0,192.168.1.1,192.168.1.62,192.168.1.63\r\n"
                                    "2,192.168.1.64,192.168.1.65,192.168.1.126,192.168.1.127\r\n"
                                    "3,192.168.1.128,192.168.1.129,192.168.1.190,192.168.1.191\r\n"
                                    "4,192.168.1.192,192.168.1.193,192.168.1.254,192.168.1.255\r\n")
                         .toUtf8());
        // A successful export names the path with the platform's native separators.
        QCOMPARE(fx->messages.takeOne().text,
                 "已导出到 " + QDir::toNativeSeparators(fx->dialogs.fileName));
    }

    // The test never creates the folder missing, so saving into it fails. The failure must come as
    // a warning box with the error title and a text that starts with the save-failed prefix.
    void csvExportFailureChangesNothing() {
        plan("192", "168", "1", "4");
        fx->dialogs.fileName = QDir(fx->path()).filePath("missing/plan.csv");
        chooseFromMenu("导出为 CSV…");
        const ShownMessage shown = fx->messages.takeOne();
        QVERIFY(shown.text.startsWith("保存失败："));
        QCOMPARE(shown.title, "错误！");
        QCOMPARE(shown.icon, MessageIcon::Warning);
    }

    void findInTheLargestList_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("line"); // -1: no subnet holds it
        QTest::newRow("first") << "10.0.0.2" << 0;
        QTest::newRow("middle") << "10.128.0.5" << 2097153;
        QTest::newRow("last") << "10.255.255.254" << 4194303;
        QTest::newRow("outside") << "11.0.0.1" << -1;
    }
    void findInTheLargestList() {
        QFETCH(QString, address);
        QFETCH(int, line);
        plan("10", "0", "0", "4194304");
        test::checkFind(list(), *fx, address, line);
    }

    // Three octets only: the find dialog's answer is refused with a message instead of being
    // searched for.
    void findRefusesSomethingThatIsNoAddress() {
        plan("192", "168", "1", "8");
        fx->dialogs.text = QStringLiteral("192.168.1");
        chooseFromMenu("查找包含某 IP 的子网…");
        QCOMPARE(fx->messages.takeOne().text, "请输入合法IP！");
    }

    void smartPaste_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("texts");
        const QStringList planner{mw::planner::firstOctet, mw::planner::secondOctet,
                                  mw::planner::thirdOctet};
        const QStringList analysis{mw::analysis::address[0], mw::analysis::address[1],
                                   mw::analysis::address[2], mw::analysis::address[3],
                                   mw::analysis::mask[0],    mw::analysis::mask[1],
                                   mw::analysis::mask[2],    mw::analysis::mask[3]};
        // In the planner, a whole address fills the three octet boxes from its first three octets,
        // whichever box received it, after surrounding spaces are trimmed.
        QTest::newRow("address_into_first_octet") << mw::planner::firstOctet << "192.168.1.0"
                                                  << planner << QStringList{"192", "168", "1"};
        QTest::newRow("address_into_third_octet") << mw::planner::thirdOctet << " 10.20.30.40 "
                                                  << planner << QStringList{"10", "20", "30"};
        // The mask part is the analysis frame's business: the planner takes the octets.
        QTest::newRow("address_with_prefix_into_planner")
            << mw::planner::firstOctet << "192.168.1.77/27" << planner
            << QStringList{"192", "168", "1"};
        QTest::newRow("address_with_mask_into_planner")
            << mw::planner::secondOctet << "192.168.1.77 255.255.255.224" << planner
            << QStringList{"192", "168", "1"};
        // Text that is no full address falls back to the target box keeping only its digits, and
        // the other boxes stay empty.
        QTest::newRow("rejected_filtered_to_digits")
            << mw::planner::firstOctet << "192.168.1" << planner << QStringList{"1921681", "", ""};
        // In the analysis frame the mask part is used too: 27 prefix bits leave three ones in the
        // last octet, so 255.255.255.224. A dotted mask after a space or slash is taken as it
        // stands, and a bare mask fills only the mask boxes.
        QTest::newRow("prefix_into_analysis")
            << mw::analysis::address[2] << "192.168.1.77/27" << analysis
            << QStringList{"192", "168", "1", "77", "255", "255", "255", "224"};
        QTest::newRow("dotted_mask_with_space")
            << mw::analysis::mask[3] << "192.168.1.77 255.255.255.224" << analysis
            << QStringList{"192", "168", "1", "77", "255", "255", "255", "224"};
        QTest::newRow("dotted_mask_with_slash")
            << mw::analysis::address[0] << "172.16.5.9/255.255.255.128" << analysis
            << QStringList{"172", "16", "5", "9", "255", "255", "255", "128"};
        QTest::newRow("bare_mask_into_mask_row")
            << mw::analysis::mask[1] << "255.255.0.0" << analysis
            << QStringList{"", "", "", "", "255", "255", "0", "0"};
    }
    void smartPaste() {
        QFETCH(QString, target);
        QFETCH(QString, pasted);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        paste(box(qPrintable(target)), pasted);
        QCOMPARE(this->texts(boxes), texts);
    }

    // Six subnets need three borrowed bits, since 2^3 = 8 is the first power of two at or above 6.
    // That leaves 32 − 24 − 3 = 5 host bits behind the 24 network bits. Clearing the planner must
    // also empty the mask box's tooltip.
    void maskPicture() {
        plan("192", "168", "1", "6");
        const QString tip = box(mw::planner::mask)->toolTip();
        QVERIFY(tip.contains("网络位 24"));
        QVERIFY(tip.contains("子网位 3"));
        QVERIFY(tip.contains("主机位 5"));
        window->planner().clear();
        QVERIFY(box(mw::planner::mask)->toolTip().isEmpty());
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file rather than
// in a header.
PELMORA_UI_TEST_MAIN(TestListExtras)
#include "tst_list_extras.moc"
