// Typing into the main window's octet and count boxes: filters, automatic advance, arrow,
// period and Backspace navigation.
#include "tests/ui/main_window_test.h"
#include "ui/main_window.h"
#include "ui/subnet_list_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

using namespace pelmora;
using namespace pelmora::test;

class TestOctetEntry : public MainWindowTest {
    Q_OBJECT

private:
    QLineEdit* box(const QString& name) { return child<QLineEdit>(window.get(), qPrintable(name)); }
    QString focusName() {
        return window->focusWidget() ? window->focusWidget()->objectName() : QString();
    }
    void focus(const QString& name) {
        box(name)->setFocus();
        QCOMPARE(focusName(), name);
    }

private slots:
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    void firstFocusIsTheFirstOctet() { QCOMPARE(focusName(), "Text1"); }

    void typing_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes"); // the boxes read after typing
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("focus");
        const QStringList planner{"Text1", "Text2", "Text3", "Text5"};
        QTest::newRow("advance_at_third_digit")
            << "Text1"
            << "1921" << planner << QStringList{"192", "1", "", ""} << "Text2";
        // A period right after the automatic advance only confirms it.
        QTest::newRow("dotted_address_fills_the_octets")
            << "Text1"
            << "192.168.1" << planner << QStringList{"192", "168", "1", ""} << "Text3";
        QTest::newRow("one_more_period_moves_to_the_count")
            << "Text1"
            << "192.168.1.6" << planner << QStringList{"192", "168", "1", "6"} << "Text5";
        QTest::newRow("period_after_another_key_moves")
            << "Text1"
            << "1921.5" << planner << QStringList{"192", "1", "5", ""} << "Text3";
        QTest::newRow("second_period_after_advance_moves")
            << "Text1"
            << "192..5" << planner << QStringList{"192", "", "5", ""} << "Text3";
        QTest::newRow("short_octets_with_periods")
            << "Text1"
            << "1.2.3" << planner << QStringList{"1", "2", "3", ""} << "Text3";
        QTest::newRow("third_octet_advances_to_count")
            << "Text3"
            << "2556" << planner << QStringList{"", "", "255", "6"} << "Text5";
        QTest::newRow("letters_signs_spaces_discarded")
            << "Text1"
            << "a1 -+x2" << planner << QStringList{"12", "", "", ""} << "Text1";
        QTest::newRow("count_has_no_advance")
            << "Text5"
            << "4194304" << planner << QStringList{"", "", "", "4194304"} << "Text5";
        QTest::newRow("count_has_no_period_action")
            << "Text5"
            << "1.2" << planner << QStringList{"", "", "", "12"} << "Text5";
        const QStringList analysis{"Text13", "Text14", "Text15", "Text16",
                                   "Text17", "Text18", "Text19", "Text20"};
        QTest::newRow("analysis_chain_runs_into_the_mask_row")
            << "Text13"
            << "192168001077255255255224" << analysis
            << QStringList{"192", "168", "001", "077", "255", "255", "255", "224"} << "Command8";
        QTest::newRow("analysis_dotted_address_and_mask")
            << "Text13"
            << "192.168.1.77.255.255.255.224" << analysis
            << QStringList{"192", "168", "1", "77", "255", "255", "255", "224"} << "Command8";
        QTest::newRow("analysis_periods")
            << "Text13"
            << "10.1.2.3.255" << analysis << QStringList{"10", "1", "2", "3", "255", "", "", ""}
            << "Text18";
    }
    void typing() {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        QFETCH(QString, focus);
        this->focus(start);
        typeText(typed);
        QStringList actual;
        for (const QString& name : boxes)
            actual << box(name)->text();
        QCOMPARE(actual, texts);
        QCOMPARE(focusName(), focus);
    }

    // The advance into a box that already holds text leaves the period its move.
    void periodAfterAdvanceIntoAFilledBoxMoves() {
        box("Text2")->setText("5");
        focus("Text1");
        typeText("192.");
        QCOMPARE(box("Text2")->text(), "5");
        QCOMPARE(focusName(), "Text3");
    }

    void keypadDecimalPointMovesNothing() {
        focus("Text1");
        typeText("10");
        xKeyClick(box("Text1"), Qt::Key_Period, Qt::KeypadModifier);
        QCOMPARE(box("Text1")->text(), "10");
        QCOMPARE(focusName(), "Text1");
    }

    void fullWidthDigitsAreNotDigits() {
        focus("Text1");
        typeText(QStringLiteral("１２"));
        QCOMPARE(box("Text1")->text(), "");
    }

    void navigation_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        const int none = Qt::NoModifier;
        QTest::newRow("right_first_octet") << "Text1" << int(Qt::Key_Right) << none << "Text2";
        QTest::newRow("down_first_octet") << "Text1" << int(Qt::Key_Down) << none << "Text5";
        QTest::newRow("left_first_octet_none") << "Text1" << int(Qt::Key_Left) << none << "Text1";
        QTest::newRow("left_second_octet") << "Text2" << int(Qt::Key_Left) << none << "Text1";
        QTest::newRow("shift_right_second_octet")
            << "Text2" << int(Qt::Key_Right) << int(Qt::ShiftModifier) << "Text3";
        QTest::newRow("ctrl_left_third_octet")
            << "Text3" << int(Qt::Key_Left) << int(Qt::ControlModifier) << "Text2";
        QTest::newRow("down_third_octet") << "Text3" << int(Qt::Key_Down) << none << "Text5";
        QTest::newRow("up_count") << "Text5" << int(Qt::Key_Up) << none << "Text1";
        QTest::newRow("left_count") << "Text5" << int(Qt::Key_Left) << none << "Text3";
        QTest::newRow("right_count_none") << "Text5" << int(Qt::Key_Right) << none << "Text5";
        QTest::newRow("down_ip_to_mask") << "Text15" << int(Qt::Key_Down) << none << "Text19";
        QTest::newRow("up_mask_to_ip") << "Text18" << int(Qt::Key_Up) << none << "Text14";
        QTest::newRow("right_ip_row_end") << "Text16" << int(Qt::Key_Right) << none << "Text17";
        QTest::newRow("left_mask_row_start") << "Text17" << int(Qt::Key_Left) << none << "Text16";
        QTest::newRow("right_last_mask_none") << "Text20" << int(Qt::Key_Right) << none << "Text20";
        QTest::newRow("up_first_ip_none") << "Text13" << int(Qt::Key_Up) << none << "Text13";
    }
    void navigation() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        focus(from);
        xKeyClick(box(from), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focusName(), to);
    }

    // A key that moves the focus keeps its ordinary effect in its own box only.
    void movingKeyActsOnItsOwnBox() {
        box("Text2")->setText("12");
        box("Text1")->setText("45");
        focus("Text1");
        box("Text1")->setCursorPosition(0);
        xKeyClick(box("Text1"), Qt::Key_Right);
        QCOMPARE(focusName(), "Text2");
        QCOMPARE(box("Text1")->cursorPosition(), 1);
        QCOMPARE(box("Text2")->text(), "12");
    }

    void backspaceBack_data() {
        QTest::addColumn<int>("cursorInPrevious");
        QTest::addColumn<QString>("selected");
        QTest::newRow("insertion_point_at_start") << 0 << "168";
        QTest::newRow("insertion_point_in_middle") << 1 << "68";
        QTest::newRow("insertion_point_at_end") << 3 << "";
    }
    void backspaceBack() {
        QFETCH(int, cursorInPrevious);
        QFETCH(QString, selected);
        box("Text2")->setText("168");
        focus("Text2");
        box("Text2")->setCursorPosition(cursorInPrevious);
        box("Text3")->setText("5");
        focus("Text3");
        xKeyClick(box("Text3"), Qt::Key_Backspace); // deletes the 5
        QCOMPARE(box("Text3")->text(), "");
        QCOMPARE(focusName(), "Text3");
        xKeyClick(box("Text3"), Qt::Key_Backspace); // the empty box sends the focus back
        QCOMPARE(focusName(), "Text2");
        QCOMPARE(box("Text2")->text(), "168"); // nothing deleted there
        QCOMPARE(box("Text2")->selectedText(), selected);
    }

    // The previous box kept its selection while the focus was elsewhere: Backspace back
    // selects from the start of that selection to the end of its text.
    void backspaceBackAfterASelection_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length"); // negative: selected backwards
        QTest::addColumn<QString>("selected");
        QTest::newRow("all_selected") << 0 << 3 << "168";
        QTest::newRow("middle_to_end") << 1 << 2 << "68";
        QTest::newRow("selected_backwards") << 3 << -2 << "68";
        QTest::newRow("middle_only") << 0 << 1 << "168";
    }
    void backspaceBackAfterASelection() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        box("Text2")->setText("168");
        focus("Text2");
        box("Text2")->setSelection(start, length);
        xKeyClick(box("Text2"), Qt::Key_Period);
        QCOMPARE(focusName(), "Text3");
        xKeyClick(box("Text3"), Qt::Key_Backspace);
        QCOMPARE(focusName(), "Text2");
        QCOMPARE(box("Text2")->text(), "168");
        QCOMPARE(box("Text2")->selectedText(), selected);
    }

    // Delete and the editing keys and shortcuts of a line edit, with the text X gives them.
    void deleteWorksInEveryBox_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"Text1", "Text2", "Text3", "Text5", "Text13", "Text14", "Text15",
                                 "Text16", "Text17", "Text18", "Text19", "Text20"})
            QTest::newRow(name) << name;
    }
    void deleteWorksInEveryBox() {
        QFETCH(QString, name);
        box(name)->setText("12");
        focus(name);
        box(name)->setCursorPosition(0);
        xKeyClick(box(name), Qt::Key_Delete);
        QCOMPARE(box(name)->text(), "2");
        QCOMPARE(focusName(), name);
    }

    void editingKeysKeepTheirEffect() {
        focus("Text5");
        typeText("4096");
        xKeyClick(box("Text5"), Qt::Key_Home);
        xKeyClick(box("Text5"), Qt::Key_Delete);
        QCOMPARE(box("Text5")->text(), "096");
        xKeyClick(box("Text5"), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(box("Text5")->selectedText(), "096");
        xKeyClick(box("Text5"), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "096");
        xKeyClick(box("Text5"), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box("Text5")->text(), "");
        xKeyClick(box("Text5"), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box("Text5")->text(), "096");
        xKeyClick(box("Text5"), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box("Text5")->selectedText(), "096");
        xKeyClick(box("Text5"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box("Text5")->text(), "096");
        xKeyClick(box("Text5"), Qt::Key_Left, Qt::ShiftModifier); // also moves to Text3
        QCOMPARE(focusName(), "Text3");
        QCOMPARE(box("Text5")->text(), "096");
    }

    void backspaceInFirstBoxesDoesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("planner_first") << "Text1";
        QTest::newRow("analysis_first") << "Text13";
    }
    void backspaceInFirstBoxesDoesNothing() {
        QFETCH(QString, name);
        focus(name);
        xKeyClick(box(name), Qt::Key_Backspace);
        QCOMPARE(focusName(), name);
    }

    void backspaceFromCountReturnsToThirdOctet() {
        box("Text3")->setText("1");
        focus("Text5");
        xKeyClick(box("Text5"), Qt::Key_Backspace);
        QCOMPARE(focusName(), "Text3");
    }

    void fourthDigitAfterClickingBackAdvancesAgain() {
        box("Text1")->setText("192");
        focus("Text1");
        box("Text1")->setCursorPosition(3);
        typeText("5");
        QCOMPARE(box("Text1")->text(), "1925");
        QCOMPARE(focusName(), "Text2");
    }

    void textSetFromCodeAdvancesButEmptyingDoesNot() {
        focus("Text1");
        box("Text1")->setText("10");
        QCOMPARE(focusName(), "Text1");
        box("Text1")->setText("100");
        QCOMPARE(focusName(), "Text2");
        box("Text1")->clear();
        QCOMPARE(focusName(), "Text2");
    }

    void pasteIsFilteredToDigits() {
        focus("Text5");
        QGuiApplication::clipboard()->setText(QStringLiteral("1a2 ３4.5"));
        xKeyClick(box("Text5"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box("Text5")->text(), "1245");
    }

    void enterInCountCalculates() {
        box("Text1")->setText("172");
        box("Text2")->setText("16");
        box("Text3")->setText("0");
        focus("Text5");
        typeText("4");
        xKeyClick(box("Text5"), Qt::Key_Return);
        QCOMPARE(box("Text6")->text(), "255.255.192.0");
        QCOMPARE(child<SubnetListView>(window.get(), "Text12")->lineCount(), 4);
        QCOMPARE(box("Text5")->text(), "4"); // Enter inserts nothing
    }

    // The third digit of the last mask octet hands on to 计算, where Enter calculates.
    void enterOnTheAnalysisButtonCalculates() {
        focus("Text13");
        typeText("192.168.1.77.255.255.255.224");
        QCOMPARE(focusName(), "Command8");
        keyToFocus(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(box("Text6")->text(), "255.255.255.224");
    }

    void enterInAnOctetBoxDoesNothing() {
        box("Text1")->setText("19");
        box("Text2")->setText("16");
        box("Text3")->setText("0");
        box("Text5")->setText("4");
        focus("Text1");
        xKeyClick(box("Text1"), Qt::Key_Return);
        QVERIFY(box("Text6")->text().isEmpty());
    }
};

PELMORA_UI_TEST_MAIN(TestOctetEntry)
#include "tst_octet_entry.moc"
