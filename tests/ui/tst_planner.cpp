// The planner through the real main window: Calculate, its refusals, the question, Clear.
#include "tests/ui/main_window_test.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/planner.h"
#include "ui/subnet_list_view.h"

#include <QLabel>
#include <QPushButton>

namespace mw = pelmora::main_window_names;

using namespace pelmora;
using namespace pelmora::test;

// Each test drives the planner through a fresh main window, opened in init and closed in cleanup.
// Message boxes are read from fx->messages.shown (or taken one at a time with takeOne), and
// answers are queued in fx->messages.answers before the call that asks.
class TestPlanner : public MainWindowTest {
    Q_OBJECT

private:
    QString label(const char* name) { return child<QLabel>(window.get(), name)->text(); }
    SubnetListView* list() { return child<SubnetListView>(window.get(), mw::planner::list); }
    // Sets the boxes with setText rather than keystrokes, so no focus moves happen. The fourth
    // octet box is left alone; clearButtons expects it to read "0".
    void fill(const QString& t1, const QString& t2, const QString& t3, const QString& t5) {
        box(mw::planner::firstOctet)->setText(t1);
        box(mw::planner::secondOctet)->setText(t2);
        box(mw::planner::thirdOctet)->setText(t3);
        box(mw::planner::count)->setText(t5);
    }
    // The three labels come first (address, class letter, wanted count), then the six figure
    // boxes; workedExample and the clear check at the end rely on this order.
    QStringList figures() {
        QStringList values{label(mw::planner::address), label(mw::planner::classLetter),
                           label(mw::planner::wanted)};
        for (const char* name :
             {mw::planner::mask, mw::planner::maskHosts, mw::planner::subnetBits,
              mw::planner::subnetCount, mw::planner::hostBits, mw::planner::hostsPerSubnet})
            values << box(name)->text();
        return values;
    }
    const QStringList workedExample{"192.168.1.0", "C", "6", "255.255.255.224", "30", "3",
                                    "8",           "5", "30"};
    // Eight subnets of one /24 step by 256 / 8 = 32 in the last octet. Each line ends in CRLF, the
    // last one included.
    const QString workedList = QStringLiteral(
        "192.168.1.0\r\n192.168.1.32\r\n192.168.1.64\r\n192.168.1.96\r\n192.168.1.128\r\n"
        "192.168.1.160\r\n192.168.1.192\r\n192.168.1.224\r\n");

private slots:
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    // Clicking with the mouse checks that the button itself is wired to Calculate. The empty
    // message list shows that a valid plan raises no box.
    void workedExampleByButton() {
        fill("192", "168", "1", "6");
        QTest::mouseClick(child<QPushButton>(window.get(), mw::planner::calculate), Qt::LeftButton);
        QCOMPARE(figures(), workedExample);
        QCOMPARE(list()->property("text").toString(), workedList);
        QCOMPARE(list()->property("lineCount").toInt(), 8);
        QVERIFY(fx->messages.shown.isEmpty());
    }

    // Focus must start in the first octet. Typing "192168" relies on a full three-digit octet
    // moving focus to the next box. After "1" in the third octet, Right must land on the count
    // box, not the fourth octet. Return then calculates.
    void workedExampleByTypingAndEnter() {
        QCOMPARE(focused(), box(mw::planner::firstOctet));
        typeText("192168");
        typeText("1");
        keyToFocus(Qt::Key_Right);
        QCOMPARE(focused(), box(mw::planner::count));
        typeText("6");
        keyToFocus(Qt::Key_Return);
        QCOMPARE(figures(), workedExample);
        QCOMPARE(list()->text(), workedList);
        // Lines are counted from 0, so 7 is the last of the eight.
        QCOMPARE(list()->currentLine(), 7); // the newest line is in sight
    }

    void workedExampleByAnalysis() {
        const char* names[] = {mw::analysis::address[0], mw::analysis::address[1],
                               mw::analysis::address[2], mw::analysis::address[3],
                               mw::analysis::mask[0],    mw::analysis::mask[1],
                               mw::analysis::mask[2],    mw::analysis::mask[3]};
        const char* values[] = {"192", "168", "1", "77", "255", "255", "255", "224"};
        for (int i = 0; i < 8; ++i)
            box(names[i])->setText(values[i]);
        QTest::mouseClick(child<QPushButton>(window.get(), mw::analysis::analyse), Qt::LeftButton);
        QCOMPARE(box(mw::analysis::address[3])->text(), "0");
        QCOMPARE(box(mw::planner::count)->text(), "8");
        QStringList expected = workedExample;
        expected[2] = "8";
        QCOMPARE(figures(), expected);
        QCOMPARE(list()->text(), workedList);
    }

    // The after column shows what a refusal clears. Class D, class E and an out-of-range first
    // octet clear all three octets. A bad second or third octet is kept as typed. A refused count
    // clears only the count box.
    void refusal_data() {
        QTest::addColumn<QStringList>("input"); // Text1, Text2, Text3, Text5
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("after"); // Text1, Text2, Text3, Text5 after the box
        const QString enterIp = "请输入IP地址", illegal = "输入的IP不合法！";
        const QString tooMany = "输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！";
        QTest::newRow("empty_first") << QStringList{"", "168", "1", "6"} << enterIp
                                     << mw::planner::firstOctet << QStringList{"", "168", "1", "6"};
        QTest::newRow("empty_second")
            << QStringList{"192", "", "1", "6"} << enterIp << mw::planner::secondOctet
            << QStringList{"192", "", "1", "6"};
        QTest::newRow("empty_third")
            << QStringList{"192", "168", "", "6"} << enterIp << mw::planner::thirdOctet
            << QStringList{"192", "168", "", "6"};
        QTest::newRow("class_D") << QStringList{"224", "1", "1", "6"} << "D类IP不支持划分子网!"
                                 << mw::planner::firstOctet << QStringList{"", "", "", "6"};
        QTest::newRow("class_E") << QStringList{"255", "1", "1", "6"} << "E类IP不支持划分子网!"
                                 << mw::planner::firstOctet << QStringList{"", "", "", "6"};
        QTest::newRow("no_octet") << QStringList{"256", "1", "1", "6"} << "请输入合法IP！"
                                  << mw::planner::firstOctet << QStringList{"", "", "", "6"};
        QTest::newRow("second_256")
            << QStringList{"192", "256", "1", "6"} << illegal << mw::planner::secondOctet
            << QStringList{"192", "256", "1", "6"};
        QTest::newRow("third_256")
            << QStringList{"192", "168", "999", "6"} << illegal << mw::planner::thirdOctet
            << QStringList{"192", "168", "999", "6"};
        // Each too_many row is the first count past its class's limit. For C that is 65 > 2^6,
        // because 7 subnet bits leave one host bit and no usable host. For B it is 16385 > 2^14,
        // and for A it is 4194305 > 2^22.
        QTest::newRow("too_many_C") << QStringList{"192", "168", "1", "65"} << tooMany
                                    << mw::planner::count << QStringList{"192", "168", "1", ""};
        QTest::newRow("too_many_B") << QStringList{"172", "16", "0", "16385"} << tooMany
                                    << mw::planner::count << QStringList{"172", "16", "0", ""};
        QTest::newRow("too_many_A") << QStringList{"10", "0", "0", "4194305"} << tooMany
                                    << mw::planner::count << QStringList{"10", "0", "0", ""};
        // "00" checks that zero is caught by its value, not by its text.
        QTest::newRow("zero_count_two_zeros")
            << QStringList{"10", "0", "0", "00"} << "请输入大于0的子网数！" << mw::planner::count
            << QStringList{"10", "0", "0", ""};
    }
    // A good plan is calculated first, so the refusal is seen emptying a list of 8 lines. The
    // message is taken with takeOne, and focus must land on the box the row names.
    void refusal() {
        QFETCH(QStringList, input);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QStringList, after);
        // An earlier plan whose list the refusal must empty.
        fill("192", "168", "1", "6");
        window->planner().calculate();
        QCOMPARE(list()->lineCount(), 8);

        fill(input[0], input[1], input[2], input[3]);
        child<QPushButton>(window.get(), mw::planner::calculate)->click();
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QCOMPARE(shown.title, "错误！");
        QCOMPARE(focused()->objectName(), focus);
        QCOMPARE((QStringList{
                     box(mw::planner::firstOctet)->text(), box(mw::planner::secondOctet)->text(),
                     box(mw::planner::thirdOctet)->text(), box(mw::planner::count)->text()}),
                 after);
        QVERIFY(list()->isEmpty());
        // A refused count has shown the new address: the earlier figures go with it.
        QCOMPARE(box(mw::planner::mask)->text(),
                 focus == mw::planner::count ? "" : "255.255.255.224");
    }

    // Never a new address beside the figures of an old plan.
    void refusedCountEmptiesTheOldFigures() {
        // 20000 exceeds the 16384 a class B allows, so the new address and its class are shown.
        // The mask figures, the mask tooltip and the wanted label must all be empty.
        fill("192", "168", "1", "6");
        window->planner().calculate();
        fill("172", "16", "0", "20000");
        window->planner().calculate();
        QCOMPARE(label(mw::planner::address), "172.16.0.0");
        QCOMPARE(label(mw::planner::classLetter), "B");
        for (const char* name :
             {mw::planner::mask, mw::planner::maskHosts, mw::planner::subnetBits,
              mw::planner::subnetCount, mw::planner::hostBits, mw::planner::hostsPerSubnet})
            QVERIFY2(box(name)->text().isEmpty(), name);
        QCOMPARE(box(mw::planner::mask)->toolTip(), "");
        QCOMPARE(label(mw::planner::wanted), "");
    }

    // 500 is the largest count listed without asking; its 512 comes from rounding up to 2^9. 501
    // asks, and a No keeps the figures but lists nothing. 4194304 = 2^22 is the largest class A
    // count.
    void questionAboveFiveHundred_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("lines");
        QTest::newRow("500_not_asked") << "500" << false << false << 512;
        QTest::newRow("501_yes") << "501" << true << true << 512;
        QTest::newRow("501_no") << "501" << true << false << 0;
        QTest::newRow("largest_yes") << "4194304" << true << true << 4194304;
    }
    void questionAboveFiveHundred() {
        QFETCH(QString, count);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        QFETCH(int, lines);
        // The answer is queued before calculate so the question can take it. In the 500 row
        // nothing asks, so it goes unused.
        fx->messages.answers.push_back(yes ? MessageAnswer::Yes : MessageAnswer::No);
        fill("10", "0", "0", count);
        window->planner().calculate();
        QCOMPARE(fx->messages.shown.size(), asked ? 1 : 0);
        if (asked) {
            const ShownMessage question = fx->messages.shown.first();
            QCOMPARE(question.text, "子网掩码等信息已经算出，列出所有子网需要较长时间，是否继续？");
            QCOMPARE(question.icon, MessageIcon::None);
            QCOMPARE(question.buttons, MessageButtons::YesNo);
            QCOMPARE(question.title, "Pelmora");
        }
        QVERIFY(!box(mw::planner::mask)->text().isEmpty()); // the plan shows either way
        QCOMPARE(list()->lineCount(), lines);
        if (lines == 4194304) {
            QCOMPARE(list()->listing().line(4194303), "10.255.255.252");
            QCOMPARE(list()->currentLine(), 4194303);
        }
    }

    // A lone typed "0" is refused at once, without Calculate. The box is emptied, which brings
    // back the hint, and focus stays in the count box.
    void zeroCountIsRefusedAsTyped() {
        box(mw::planner::count)->setFocus();
        typeText("0");
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text, "请输入大于0的子网数！");
        QCOMPARE(shown.title, "错误！");
        QCOMPARE(box(mw::planner::count)->text(), "");
        QVERIFY(child<QLabel>(window.get(), mw::planner::countHint)->isVisibleTo(window.get()));
        QCOMPARE(focused(), box(mw::planner::count));
    }

    // The hint starts hidden, stays hidden while the count holds text, and shows once the box is
    // cleared.
    void countHintFollowsTheBox() {
        QLabel* hint = child<QLabel>(window.get(), mw::planner::countHint);
        QVERIFY(!hint->isVisibleTo(window.get()));
        box(mw::planner::count)->setText("12");
        QVERIFY(!hint->isVisibleTo(window.get()));
        box(mw::planner::count)->clear();
        QVERIFY(hint->isVisibleTo(window.get()));
    }

    void clearButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("planner_clear") << mw::planner::clear;
        QTest::newRow("analysis_clear") << mw::analysis::clear;
    }
    // Both clear buttons empty the planner, reset the fourth octet to "0" and put focus in the
    // count box. Only the analysis clear also empties the analysis boxes filled beforehand.
    void clearButtons() {
        QFETCH(QString, button);
        box(mw::analysis::address[0])->setText("10");
        box(mw::analysis::mask[3])->setText("0");
        fill("192", "168", "1", "6");
        window->planner().calculate();
        child<QPushButton>(window.get(), qPrintable(button))->click();
        for (const char* name :
             {mw::planner::firstOctet, mw::planner::secondOctet, mw::planner::thirdOctet,
              mw::planner::count, mw::planner::mask, mw::planner::maskHosts,
              mw::planner::subnetBits, mw::planner::subnetCount, mw::planner::hostBits,
              mw::planner::hostsPerSubnet})
            QVERIFY2(box(name)->text().isEmpty(), name);
        QCOMPARE(box(mw::planner::fourthOctet)->text(), "0");
        QVERIFY(list()->isEmpty());
        QCOMPARE(figures().mid(0, 3), (QStringList{"", "", ""}));
        QCOMPARE(focused(), box(mw::planner::count));
        const bool analysisCleared = button == mw::analysis::clear;
        QCOMPARE(box(mw::analysis::address[0])->text().isEmpty(), analysisCleared);
        QCOMPARE(box(mw::analysis::mask[3])->text().isEmpty(), analysisCleared);
    }

    // The list belongs to the plan that made it: octets typed afterwards change no line.
    void listKeepsTheOctetsOfItsPlan() {
        // Four subnets of a class B take 2 subnet bits, so the third octet steps by 256 / 4 = 64.
        // Octets typed afterwards must not rewrite these lines.
        fill("172", "16", "0", "4");
        window->planner().calculate();
        box(mw::planner::firstOctet)->setText("10");
        box(mw::planner::secondOctet)->setText("20");
        QCOMPARE(list()->text(), "172.16.0.0\r\n172.16.64.0\r\n172.16.128.0\r\n172.16.192.0\r\n");
    }

    // The note is an information box; only its title and the start of its text are fixed here.
    void noteButton() {
        child<QPushButton>(window.get(), mw::planner::note)->click();
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.title, "本程序此处不减2");
        QCOMPARE(shown.icon, MessageIcon::Information);
        QVERIFY(shown.text.startsWith("此处存在减2矛盾：RFC规定子网位全0或全1不可用"));
    }
};

PELMORA_UI_TEST_MAIN(TestPlanner)
#include "tst_planner.moc"
