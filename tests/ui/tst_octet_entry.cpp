// Typing into the main window's octet and count boxes: filters, automatic advance, arrow,
// period and Backspace navigation.
#include "tests/ui/main_window_test.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/subnet_list_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

namespace mw = pelmora::main_window_names;

using namespace pelmora;
using namespace pelmora::test;

// Qt Test calls init before each test function and cleanup after it, so each row types into a
// newly opened window.
class TestOctetEntry : public MainWindowTest {
    Q_OBJECT

private:
    // This box takes a QString, so names fetched from test data can be passed in. qPrintable's
    // buffer lives until the end of the call.
    QLineEdit* box(const QString& name) { return child<QLineEdit>(window.get(), qPrintable(name)); }
    // Gives an empty name when nothing in the window has the focus, so a comparison fails with a
    // readable value instead of going through a null pointer.
    QString focusName() {
        return window->focusWidget() ? window->focusWidget()->objectName() : QString();
    }
    // Checks that the focus really moved. A failed QCOMPARE returns only from this helper, so the
    // test itself carries on.
    void focus(const QString& name) {
        box(name)->setFocus();
        QCOMPARE(focusName(), name);
    }

private slots:
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    // On opening, the first planner octet holds the focus.
    void firstFocusIsTheFirstOctet() { QCOMPARE(focusName(), mw::planner::firstOctet); }

    // Each row names the starting box, the keys typed, the boxes to read afterwards with their
    // expected texts, and the box expected to hold the focus.
    void typing_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("boxes"); // the boxes read after typing
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("focus");
        const QStringList planner{mw::planner::firstOctet, mw::planner::secondOctet,
                                  mw::planner::thirdOctet, mw::planner::count};
        // The third digit fills the octet and moves the focus on, so the fourth digit, 1, lands in
        // the second octet.
        QTest::newRow("advance_at_third_digit")
            << mw::planner::firstOctet << "1921" << planner << QStringList{"192", "1", "", ""}
            << mw::planner::secondOctet;
        // A period right after the automatic advance only confirms it.
        QTest::newRow("dotted_address_fills_the_octets")
            << mw::planner::firstOctet << "192.168.1" << planner
            << QStringList{"192", "168", "1", ""} << mw::planner::thirdOctet;
        // A period after a digit moves to the next box: after 1 in the third octet, the period
        // moves on to the count.
        QTest::newRow("one_more_period_moves_to_the_count")
            << mw::planner::firstOctet << "192.168.1.6" << planner
            << QStringList{"192", "168", "1", "6"} << mw::planner::count;
        // The 1 typed after the advance means the period is no longer just a confirmation, so it
        // moves from the second octet to the third.
        QTest::newRow("period_after_another_key_moves")
            << mw::planner::firstOctet << "1921.5" << planner << QStringList{"192", "1", "5", ""}
            << mw::planner::thirdOctet;
        // The first period only confirms the advance and the second one moves on, leaving the
        // second octet empty.
        QTest::newRow("second_period_after_advance_moves")
            << mw::planner::firstOctet << "192..5" << planner << QStringList{"192", "", "5", ""}
            << mw::planner::thirdOctet;
        QTest::newRow("short_octets_with_periods")
            << mw::planner::firstOctet << "1.2.3" << planner << QStringList{"1", "2", "3", ""}
            << mw::planner::thirdOctet;
        QTest::newRow("third_octet_advances_to_count")
            << mw::planner::thirdOctet << "2556" << planner << QStringList{"", "", "255", "6"}
            << mw::planner::count;
        // Letters, signs and spaces are dropped without moving the focus: "a1 -+x2" keeps 12.
        QTest::newRow("letters_signs_spaces_discarded")
            << mw::planner::firstOctet << "a1 -+x2" << planner << QStringList{"12", "", "", ""}
            << mw::planner::firstOctet;
        // The count box has no three-digit advance and takes all seven digits.
        QTest::newRow("count_has_no_advance")
            << mw::planner::count << "4194304" << planner << QStringList{"", "", "", "4194304"}
            << mw::planner::count;
        // A period in the count box is neither inserted nor acted on: "1.2" keeps 12.
        QTest::newRow("count_has_no_period_action")
            << mw::planner::count << "1.2" << planner << QStringList{"", "", "", "12"}
            << mw::planner::count;
        // The analysis boxes form one chain of eight, the address row and then the mask row, and
        // the last mask box hands on to the analyse button.
        const QStringList analysis{mw::analysis::address[0], mw::analysis::address[1],
                                   mw::analysis::address[2], mw::analysis::address[3],
                                   mw::analysis::mask[0],    mw::analysis::mask[1],
                                   mw::analysis::mask[2],    mw::analysis::mask[3]};
        // Advancing counts characters, not value: "001" fills a box just as "192" does, and its
        // zeros are kept.
        QTest::newRow("analysis_chain_runs_into_the_mask_row")
            << mw::analysis::address[0] << "192168001077255255255224" << analysis
            << QStringList{"192", "168", "001", "077", "255", "255", "255", "224"}
            << mw::analysis::analyse;
        QTest::newRow("analysis_dotted_address_and_mask")
            << mw::analysis::address[0] << "192.168.1.77.255.255.255.224" << analysis
            << QStringList{"192", "168", "1", "77", "255", "255", "255", "224"}
            << mw::analysis::analyse;
        // The fourth period moves from the last address box to the first mask box. 255 then fills
        // that box and advances to mask[1].
        QTest::newRow("analysis_periods")
            << mw::analysis::address[0] << "10.1.2.3.255" << analysis
            << QStringList{"10", "1", "2", "3", "255", "", "", ""} << mw::analysis::mask[1];
    }
    void typing() {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        QFETCH(QString, focus);
        // this-> is needed because the QFETCH local named focus hides the member function of the
        // same name.
        this->focus(start);
        typeText(typed);
        QStringList actual;
        // Every box in the row is read, so a digit that landed in the wrong box shows up in the
        // list comparison.
        for (const QString& name : boxes)
            actual << box(name)->text();
        QCOMPARE(actual, texts);
        QCOMPARE(focusName(), focus);
    }

    // The advance into a box that already holds text leaves the period its move.
    void periodAfterAdvanceIntoAFilledBoxMoves() {
        // The second octet already holds 5. The advance from "192" lands there, so the period
        // moves on to the third octet without touching the 5.
        box(mw::planner::secondOctet)->setText("5");
        focus(mw::planner::firstOctet);
        typeText("192.");
        QCOMPARE(box(mw::planner::secondOctet)->text(), "5");
        QCOMPARE(focusName(), mw::planner::thirdOctet);
    }

    // A keypad decimal point is neither inserted nor taken as the period that moves the focus.
    void keypadDecimalPointMovesNothing() {
        focus(mw::planner::firstOctet);
        typeText("10");
        xKeyClick(box(mw::planner::firstOctet), Qt::Key_Period, Qt::KeypadModifier);
        QCOMPARE(box(mw::planner::firstOctet)->text(), "10");
        QCOMPARE(focusName(), mw::planner::firstOctet);
    }

    // Fullwidth digits are dropped here, as in the converter: only ASCII digits count.
    void fullWidthDigitsAreNotDigits() {
        focus(mw::planner::firstOctet);
        typeText(QStringLiteral("１２"));
        QCOMPARE(box(mw::planner::firstOctet)->text(), "");
    }

    // Keys and modifiers are stored as int and turned back into Qt types when the row is run. The
    // chains do not wrap at their ends, Shift and Ctrl do not stop a move, and in the analysis
    // grid Up and Down keep the column.
    void navigation_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        const int none = Qt::NoModifier;
        QTest::newRow("right_first_octet")
            << mw::planner::firstOctet << int(Qt::Key_Right) << none << mw::planner::secondOctet;
        QTest::newRow("down_first_octet")
            << mw::planner::firstOctet << int(Qt::Key_Down) << none << mw::planner::count;
        QTest::newRow("left_first_octet_none")
            << mw::planner::firstOctet << int(Qt::Key_Left) << none << mw::planner::firstOctet;
        QTest::newRow("left_second_octet")
            << mw::planner::secondOctet << int(Qt::Key_Left) << none << mw::planner::firstOctet;
        QTest::newRow("shift_right_second_octet")
            << mw::planner::secondOctet << int(Qt::Key_Right) << int(Qt::ShiftModifier)
            << mw::planner::thirdOctet;
        QTest::newRow("ctrl_left_third_octet")
            << mw::planner::thirdOctet << int(Qt::Key_Left) << int(Qt::ControlModifier)
            << mw::planner::secondOctet;
        QTest::newRow("down_third_octet")
            << mw::planner::thirdOctet << int(Qt::Key_Down) << none << mw::planner::count;
        QTest::newRow("up_count") << mw::planner::count << int(Qt::Key_Up) << none
                                  << mw::planner::firstOctet;
        QTest::newRow("left_count")
            << mw::planner::count << int(Qt::Key_Left) << none << mw::planner::thirdOctet;
        // Right in the count box, the last of the chain, goes nowhere.
        QTest::newRow("right_count_none")
            << mw::planner::count << int(Qt::Key_Right) << none << mw::planner::count;
        QTest::newRow("down_ip_to_mask")
            << mw::analysis::address[2] << int(Qt::Key_Down) << none << mw::analysis::mask[2];
        QTest::newRow("up_mask_to_ip")
            << mw::analysis::mask[1] << int(Qt::Key_Up) << none << mw::analysis::address[1];
        // Right at the end of the address row carries on into the first mask box, and Left at the
        // start of the mask row comes back.
        QTest::newRow("right_ip_row_end")
            << mw::analysis::address[3] << int(Qt::Key_Right) << none << mw::analysis::mask[0];
        QTest::newRow("left_mask_row_start")
            << mw::analysis::mask[0] << int(Qt::Key_Left) << none << mw::analysis::address[3];
        QTest::newRow("right_last_mask_none")
            << mw::analysis::mask[3] << int(Qt::Key_Right) << none << mw::analysis::mask[3];
        QTest::newRow("up_first_ip_none")
            << mw::analysis::address[0] << int(Qt::Key_Up) << none << mw::analysis::address[0];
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
        box(mw::planner::secondOctet)->setText("12");
        box(mw::planner::firstOctet)->setText("45");
        focus(mw::planner::firstOctet);
        box(mw::planner::firstOctet)->setCursorPosition(0);
        xKeyClick(box(mw::planner::firstOctet), Qt::Key_Right);
        QCOMPARE(focusName(), mw::planner::secondOctet);
        QCOMPARE(box(mw::planner::firstOctet)->cursorPosition(), 1);
        QCOMPARE(box(mw::planner::secondOctet)->text(), "12");
    }

    // After Backspace from an empty box, the previous box selects from its remembered cursor to
    // the end of its text: cursor 0 gives "168", 1 gives "68" and 3 gives nothing.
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
        box(mw::planner::secondOctet)->setText("168");
        focus(mw::planner::secondOctet);
        // The cursor is set while the second octet has the focus, so that box keeps it after the
        // focus leaves.
        box(mw::planner::secondOctet)->setCursorPosition(cursorInPrevious);
        box(mw::planner::thirdOctet)->setText("5");
        focus(mw::planner::thirdOctet);
        xKeyClick(box(mw::planner::thirdOctet), Qt::Key_Backspace); // deletes the 5
        QCOMPARE(box(mw::planner::thirdOctet)->text(), "");
        QCOMPARE(focusName(), mw::planner::thirdOctet);
        xKeyClick(box(mw::planner::thirdOctet),
                  Qt::Key_Backspace); // the empty box sends the focus back
        QCOMPARE(focusName(), mw::planner::secondOctet);
        QCOMPARE(box(mw::planner::secondOctet)->text(), "168"); // nothing deleted there
        QCOMPARE(box(mw::planner::secondOctet)->selectedText(), selected);
    }

    // The previous box kept its selection while the focus was elsewhere: Backspace back
    // selects from the start of that selection to the end of its text.
    void backspaceBackAfterASelection_data() {
        // Each row gives the start and length of the selection made in the second octet and the
        // text expected to be selected after Backspace returns there.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length"); // negative: selected backwards
        QTest::addColumn<QString>("selected");
        QTest::newRow("all_selected") << 0 << 3 << "168";
        QTest::newRow("middle_to_end") << 1 << 2 << "68";
        // Start 3 with length −2 covers positions 1 to 3, "68", with the anchor at the end.
        QTest::newRow("selected_backwards") << 3 << -2 << "68";
        // Selecting only "1" from position 0 still gives "168", since the new selection runs from
        // the start of the old one to the end of the text.
        QTest::newRow("middle_only") << 0 << 1 << "168";
    }
    void backspaceBackAfterASelection() {
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, selected);
        box(mw::planner::secondOctet)->setText("168");
        focus(mw::planner::secondOctet);
        box(mw::planner::secondOctet)->setSelection(start, length);
        // A period from a box holding text moves the focus on without replacing the selection,
        // which the second octet keeps.
        xKeyClick(box(mw::planner::secondOctet), Qt::Key_Period);
        QCOMPARE(focusName(), mw::planner::thirdOctet);
        xKeyClick(box(mw::planner::thirdOctet), Qt::Key_Backspace);
        QCOMPARE(focusName(), mw::planner::secondOctet);
        QCOMPARE(box(mw::planner::secondOctet)->text(), "168");
        QCOMPARE(box(mw::planner::secondOctet)->selectedText(), selected);
    }

    // Delete and the editing keys and shortcuts of a line edit, with the text X gives them.
    void deleteWorksInEveryBox_data() {
        QTest::addColumn<QString>("name");
        // Each row is named after the box's own object name.
        for (const char* name :
             {mw::planner::firstOctet, mw::planner::secondOctet, mw::planner::thirdOctet,
              mw::planner::count, mw::analysis::address[0], mw::analysis::address[1],
              mw::analysis::address[2], mw::analysis::address[3], mw::analysis::mask[0],
              mw::analysis::mask[1], mw::analysis::mask[2], mw::analysis::mask[3]})
            QTest::newRow(name) << name;
    }
    // Delete at position 0 removes the first character in each of the twelve boxes and never moves
    // the focus.
    void deleteWorksInEveryBox() {
        QFETCH(QString, name);
        box(name)->setText("12");
        focus(name);
        box(name)->setCursorPosition(0);
        xKeyClick(box(name), Qt::Key_Delete);
        QCOMPARE(box(name)->text(), "2");
        QCOMPARE(focusName(), name);
    }

    // Ctrl+X empties the box and Ctrl+Z brings "096" back. Ctrl+V then pastes the copied "096"
    // over the selection, so the text stays the same.
    void editingKeysKeepTheirEffect() {
        focus(mw::planner::count);
        typeText("4096");
        xKeyClick(box(mw::planner::count), Qt::Key_Home);
        xKeyClick(box(mw::planner::count), Qt::Key_Delete);
        QCOMPARE(box(mw::planner::count)->text(), "096");
        xKeyClick(box(mw::planner::count), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(box(mw::planner::count)->selectedText(), "096");
        xKeyClick(box(mw::planner::count), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), "096");
        xKeyClick(box(mw::planner::count), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box(mw::planner::count)->text(), "");
        xKeyClick(box(mw::planner::count), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box(mw::planner::count)->text(), "096");
        xKeyClick(box(mw::planner::count), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box(mw::planner::count)->selectedText(), "096");
        xKeyClick(box(mw::planner::count), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box(mw::planner::count)->text(), "096");
        xKeyClick(box(mw::planner::count), Qt::Key_Left, Qt::ShiftModifier); // also moves to Text3
        QCOMPARE(focusName(), mw::planner::thirdOctet);
        QCOMPARE(box(mw::planner::count)->text(), "096");
    }

    void backspaceInFirstBoxesDoesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("planner_first") << mw::planner::firstOctet;
        QTest::newRow("analysis_first") << mw::analysis::address[0];
    }
    // Backspace in the first box of each chain has no previous box to go back to, so the focus
    // stays.
    void backspaceInFirstBoxesDoesNothing() {
        QFETCH(QString, name);
        focus(name);
        xKeyClick(box(name), Qt::Key_Backspace);
        QCOMPARE(focusName(), name);
    }

    // The count box starts empty, so a single Backspace sends the focus back to the third octet.
    void backspaceFromCountReturnsToThirdOctet() {
        box(mw::planner::thirdOctet)->setText("1");
        focus(mw::planner::count);
        xKeyClick(box(mw::planner::count), Qt::Key_Backspace);
        QCOMPARE(focusName(), mw::planner::thirdOctet);
    }

    // The box does not stop at three characters. A fourth digit typed at the end is inserted,
    // giving "1925", and the focus still advances.
    void fourthDigitAfterClickingBackAdvancesAgain() {
        box(mw::planner::firstOctet)->setText("192");
        focus(mw::planner::firstOctet);
        box(mw::planner::firstOctet)->setCursorPosition(3);
        typeText("5");
        QCOMPARE(box(mw::planner::firstOctet)->text(), "1925");
        QCOMPARE(focusName(), mw::planner::secondOctet);
    }

    // Text set from code advances at its third character, "100", but not at "10". Clearing it
    // afterwards does not take the focus back.
    void textSetFromCodeAdvancesButEmptyingDoesNot() {
        focus(mw::planner::firstOctet);
        box(mw::planner::firstOctet)->setText("10");
        QCOMPARE(focusName(), mw::planner::firstOctet);
        box(mw::planner::firstOctet)->setText("100");
        QCOMPARE(focusName(), mw::planner::secondOctet);
        box(mw::planner::firstOctet)->clear();
        QCOMPARE(focusName(), mw::planner::secondOctet);
    }

    // The count box filters a paste to ASCII digits: "1a2 ３4.5" keeps 1245.
    void pasteIsFilteredToDigits() {
        focus(mw::planner::count);
        QGuiApplication::clipboard()->setText(QStringLiteral("1a2 ３4.5"));
        xKeyClick(box(mw::planner::count), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box(mw::planner::count)->text(), "1245");
    }

    void enterInCountCalculates() {
        box(mw::planner::firstOctet)->setText("172");
        box(mw::planner::secondOctet)->setText("16");
        box(mw::planner::thirdOctet)->setText("0");
        focus(mw::planner::count);
        typeText("4");
        xKeyClick(box(mw::planner::count), Qt::Key_Return);
        QCOMPARE(box(mw::planner::mask)->text(), "255.255.192.0");
        QCOMPARE(child<SubnetListView>(window.get(), mw::planner::list)->lineCount(), 4);
        QCOMPARE(box(mw::planner::count)->text(), "4"); // Enter inserts nothing
    }

    // The third digit of the last mask octet hands on to 计算, where Enter calculates.
    void enterOnTheAnalysisButtonCalculates() {
        focus(mw::analysis::address[0]);
        typeText("192.168.1.77.255.255.255.224");
        QCOMPARE(focusName(), mw::analysis::analyse);
        // The keypad Enter is sent here, as opposed to the Return used in the planner tests.
        keyToFocus(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(box(mw::planner::mask)->text(), "255.255.255.224");
    }

    // Every planner box is filled, yet Return in an octet box does not calculate, so the mask box
    // stays empty.
    void enterInAnOctetBoxDoesNothing() {
        box(mw::planner::firstOctet)->setText("19");
        box(mw::planner::secondOctet)->setText("16");
        box(mw::planner::thirdOctet)->setText("0");
        box(mw::planner::count)->setText("4");
        focus(mw::planner::firstOctet);
        xKeyClick(box(mw::planner::firstOctet), Qt::Key_Return);
        QVERIFY(box(mw::planner::mask)->text().isEmpty());
    }

    // A widget that is destroyed while it has the focus hears its focus-out after its
    // QLineEdit part is gone (a quit by a signal can take the window down that way).
    void aFocusedBoxCanBeDestroyed() {
        // The box is given text and a selection and holds the focus when it is deleted. The test
        // passes if that deletion completes and the window no longer finds a child by that name.
        QLineEdit* first = box(mw::planner::firstOctet);
        first->setText("192");
        first->setSelection(0, 2);
        focus(mw::planner::firstOctet);
        delete first;
        QVERIFY(!window->findChild<QLineEdit*>(mw::planner::firstOctet));
    }
};

PELMORA_UI_TEST_MAIN(TestOctetEntry)
#include "tst_octet_entry.moc"
