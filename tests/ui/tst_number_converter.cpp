// The number converter frame through the real main window: typing, Convert by button and
// Enter, the length refusals, Clear, the mode switch, the key filters and paste.
#include "tests/ui/main_window_test.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace mw = pelmora::main_window_names;

using namespace pelmora;
using namespace pelmora::test;

// Qt Test calls init before each test function and cleanup after it, so every row starts with a
// newly opened main window and leaves nothing behind for the next.
class TestNumberConverter : public MainWindowTest {
    Q_OBJECT

private:
    // isVisibleTo asks only whether the box and its parents up to the window are unhidden, so the
    // answer does not depend on the window itself being on screen.
    bool showing(const char* name) { return box(name)->isVisibleTo(window.get()); }
    // Picks the radio button by the mode string: "binary" selects the binary option and any other
    // value selects the decimal one.
    void chooseMode(const QString& mode) {
        auto* option =
            child<QRadioButton>(window.get(), mode == "binary" ? mw::converter::binaryMode
                                                               : mw::converter::decimalMode);
        // The click lands 8 pixels from the button's left edge at half its height, so it hits the
        // start of the button rather than the middle of its label.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        // A failed QVERIFY returns only from this helper, so the calling test runs on after a
        // failure that Qt Test has already recorded.
        QVERIFY(option->isChecked());
    }
    // Types into the mode's input box and converts by the button or the Enter key.
    void convert(const char* input, const QString& text, bool byEnter = false) {
        // The box gets the focus first because the Enter path sends Return to whichever widget
        // holds the focus. The box is not cleared here, so callers clear it between two
        // conversions.
        box(input)->setFocus();
        typeText(text);
        if (byEnter)
            keyToFocus(Qt::Key_Return);
        else
            button(mw::converter::convert)->click();
    }

private slots:
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    // After opening, decimal mode is checked and only the decimal input takes keys. Both input
    // boxes are still visible: the binary one is disabled, not hidden.
    void startsInDecimalMode() {
        QVERIFY(child<QRadioButton>(window.get(), mw::converter::decimalMode)->isChecked());
        QVERIFY(box(mw::converter::decimalInput)->isEnabled());
        QVERIFY(!box(mw::converter::binaryInput)->isEnabled());
        for (const char* name : {mw::converter::decimalInput, mw::converter::binaryInput})
            QVERIFY2(showing(name), name);
    }

    // Each row holds the text typed, whether Enter or the button converts, and the binary answer
    // expected.
    void decimalToBinary_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("bits");
        QTest::newRow("five") << "5" << false << "101";
        QTest::newRow("five_by_enter") << "5" << true << "101";
        // 999999999 is the largest decimal accepted, and its binary form fills 30 digits.
        QTest::newRow("largest") << "999999999" << false << "111011100110101100100111111111";
        // Zero converts to an empty result box, not to "0".
        QTest::newRow("zero_gives_empty") << "0" << false << "";
        // Nine characters are accepted even as leading zeros, and the answer drops them: 000000001
        // gives 1.
        QTest::newRow("nine_chars_leading_zeros") << "000000001" << true << "1";
    }
    void decimalToBinary() {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, bits);
        convert(mw::converter::decimalInput, typed, byEnter);
        // A valid conversion must not raise any message box.
        QVERIFY(fx->messages.shown.isEmpty());
        QCOMPARE(box(mw::converter::binaryResult)->text(), bits);
        QVERIFY(!showing(mw::converter::binaryInput)); // the bottom row shows the result box
        QVERIFY(showing(mw::converter::binaryResult));
        QCOMPARE(box(mw::converter::decimalInput)->text(), typed); // the input stays as typed
        // The whole answer shows, 30 digits included, and the tooltip holds it.
        QLineEdit* result = box(mw::converter::binaryResult);
        QCOMPARE(result->toolTip(), bits);
        // The frame width comes from the widget's own style, so the fit check holds under whatever
        // style and font the test runs with.
        const int frame =
            result->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, result);
        // The answer's pixel width must fit inside the box, less both frames and 4 more pixels.
        // The failure message names the font that did not fit.
        QVERIFY2(QFontMetricsF(result->font()).horizontalAdvance(bits) <=
                     result->width() - 2 * frame - 4,
                 qPrintable(result->font().toString()));
        result->setCursorPosition(0); // a box scrolled to its end would hide the first digits
        // With the cursor at the start, the character position under the inner right edge must be
        // the end of the text, so the last digit is in view as well as the first.
        QCOMPARE(
            result->cursorPositionAt(QPoint(result->width() - frame - 2, result->height() / 2)),
            int(bits.size()));
    }

    // Each row holds the binary text typed, how it converts and the decimal answer expected.
    void binaryToDecimal_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("value");
        QTest::newRow("five") << "101" << false << "5";
        QTest::newRow("zero") << "0" << true << "0";
        // Twenty-nine ones are 2^29 − 1 = 536870911.
        QTest::newRow("ones_29") << QString(29, '1') << true << "536870911";
        // The decimal row's largest answer converts back.
        QTest::newRow("bits_of_999999999")
            << "111011100110101100100111111111" << true << "999999999";
        // Thirty zeros are accepted and give "0", unlike decimal 0, which gives an empty binary
        // box.
        QTest::newRow("zeros_30") << QString(30, '0') << false << "0";
    }
    void binaryToDecimal() {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, value);
        // The binary input starts disabled, so the mode must be switched before anything can be
        // typed there.
        chooseMode("binary");
        convert(mw::converter::binaryInput, typed, byEnter);
        QVERIFY(fx->messages.shown.isEmpty());
        QCOMPARE(box(mw::converter::decimalResult)->text(), value);
        QVERIFY(!showing(mw::converter::decimalInput));
        QVERIFY(showing(mw::converter::decimalResult));
        QCOMPARE(box(mw::converter::binaryInput)->text(), typed);
    }

    // The decimal input is refused by length: ten characters are refused even when their value is
    // 1. The binary input is refused past 30 characters, or at 30 when the value passes 999999999:
    // thirty ones are 1073741823.
    void tooLongIsRefused_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString decimal = "十进制最大支持到999999999，请重新输入!";
        const QString binary = "二进制最大支持到111011100110101100100111111111，请重新输入!";
        QTest::newRow("decimal_ten_chars_small_value") << "decimal"
                                                       << "0000000001" << decimal;
        QTest::newRow("decimal_ten_digits") << "decimal"
                                            << "1234567890" << decimal;
        QTest::newRow("binary_30_past_999999999") << "binary" << QString(30, '1') << binary;
        QTest::newRow("binary_31_zeros") << "binary" << QString(31, '0') << binary;
    }
    void tooLongIsRefused() {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        chooseMode(mode);
        const bool decimal = mode == "decimal";
        const char* input = decimal ? mw::converter::decimalInput : mw::converter::binaryInput;
        const char* result = decimal ? mw::converter::binaryResult : mw::converter::decimalResult;
        // The earlier answer must be there first, so the test can show that a refusal empties the
        // result box.
        convert(input, decimal ? "5" : "101"); // an earlier answer, which must go
        // convert does not clear the box, so without this the second text would be appended to "5"
        // or "101".
        box(input)->clear();
        convert(input, typed, true);
        // The refusal's message box is checked for its text, warning icon and title.
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QCOMPARE(shown.title, "输入有误！");
        // A refusal empties the input and hands the focus back to it, ready for a new number.
        QCOMPARE(box(input)->text(), "");
        QCOMPARE(focused(), box(input));
        QCOMPARE(box(result)->text(), ""); // no answer beside a refused number
    }

    // A second conversion replaces the earlier answer instead of adding to it: 5 and then 8 leave
    // "1000".
    void convertAgainOverwrites() {
        convert(mw::converter::decimalInput, "5");
        box(mw::converter::decimalInput)->clear();
        convert(mw::converter::decimalInput, "8");
        QCOMPARE(box(mw::converter::binaryResult)->text(), "1000");
    }

    // Clear empties all four boxes but keeps the layout the conversion set up: the result box
    // stays shown in place of the binary input, and the mode stays decimal.
    void clearKeepsTheResultBoxShowing() {
        convert(mw::converter::decimalInput, "5");
        button(mw::converter::clear)->click();
        for (const char* name : {mw::converter::decimalResult, mw::converter::binaryResult,
                                 mw::converter::decimalInput, mw::converter::binaryInput})
            QVERIFY2(box(name)->text().isEmpty(), name);
        QVERIFY(!showing(mw::converter::binaryInput));
        QVERIFY(showing(mw::converter::binaryResult));
        QVERIFY(child<QRadioButton>(window.get(), mw::converter::decimalMode)->isChecked());
        QVERIFY(box(mw::converter::decimalInput)->isEnabled());
    }

    void convertOnEmptyDoesNothing_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("decimal") << "decimal";
        QTest::newRow("binary") << "binary";
    }
    // Convert on an empty input raises no message and does not swap any input box for its result
    // box, so all four boxes stay visible and empty.
    void convertOnEmptyDoesNothing() {
        QFETCH(QString, mode);
        chooseMode(mode);
        button(mw::converter::convert)->click();
        QVERIFY(fx->messages.shown.isEmpty());
        for (const char* name : {mw::converter::decimalResult, mw::converter::binaryResult,
                                 mw::converter::decimalInput, mw::converter::binaryInput}) {
            QVERIFY2(box(name)->text().isEmpty(), name);
            QVERIFY2(showing(name), name);
        }
    }

    // A mode switch empties every box, shows and enables only the new mode's input box, and gives
    // it the focus.
    void modeSwitch() {
        convert(mw::converter::decimalInput, "5"); // Text24 now hidden
        chooseMode("binary");
        for (const char* name : {mw::converter::decimalResult, mw::converter::binaryResult,
                                 mw::converter::decimalInput, mw::converter::binaryInput})
            QVERIFY2(box(name)->text().isEmpty(), name);
        QVERIFY(showing(mw::converter::binaryInput));
        QVERIFY(box(mw::converter::binaryInput)->isEnabled());
        QVERIFY(!box(mw::converter::decimalInput)->isEnabled());
        QCOMPARE(focused(), box(mw::converter::binaryInput));

        convert(mw::converter::binaryInput, "101"); // Text23 now hidden
        chooseMode("decimal");
        // Going back to decimal mode shows the decimal input that the binary conversion had
        // hidden.
        QVERIFY(showing(mw::converter::decimalInput));
        QVERIFY(box(mw::converter::decimalInput)->isEnabled());
        QCOMPARE(focused(), box(mw::converter::decimalInput));
        QVERIFY(!box(mw::converter::binaryInput)->isEnabled());
        QVERIFY(showing(mw::converter::binaryInput)); // the other box keeps its visibility
        QVERIFY(box(mw::converter::decimalResult)->text().isEmpty());
    }

    // Decimal mode keeps ASCII digits only: letters, the period, the space and the fullwidth digit
    // are dropped. Binary mode keeps only 0 and 1.
    void keyFilter_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("decimal_letters_and_period") << "decimal"
                                                    << "1a.2B 3"
                                                    << "123";
        QTest::newRow("decimal_fullwidth_digit") << "decimal"
                                                 << "4１5"
                                                 << "45";
        QTest::newRow("binary_digits_2_to_9") << "binary"
                                              << "1203456789"
                                              << "10";
        QTest::newRow("binary_letters") << "binary"
                                        << "1x0.1"
                                        << "101";
    }
    void keyFilter() {
        QFETCH(QString, mode);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        chooseMode(mode);
        QLineEdit* input =
            box(mode == "binary" ? mw::converter::binaryInput : mw::converter::decimalInput);
        input->setFocus();
        typeText(typed);
        QCOMPARE(input->text(), kept);
        // Backspace and Delete still edit: "123" becomes "12" and then "2", and binary "10"
        // becomes "1" and then empty.
        keyToFocus(Qt::Key_Backspace);
        QCOMPARE(input->text(), kept.chopped(1));
        keyToFocus(Qt::Key_Home);
        keyToFocus(Qt::Key_Delete); // the filter lets its U+007F through as a key
        QCOMPARE(input->text(), kept.chopped(1).mid(1));
        QCOMPARE(focused(), input); // a full box keeps the focus: no automatic advance
    }

    // Pasted text goes through the same filter, down to a trailing newline: "12a.3４5\n" keeps
    // 1235.
    void pasteIsFiltered_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::newRow("decimal") << "decimal"
                                 << "12a.3４5\n"
                                 << "1235";
        QTest::newRow("binary") << "binary"
                                << "10210 1"
                                << "10101";
    }
    void pasteIsFiltered() {
        QFETCH(QString, mode);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        chooseMode(mode);
        QLineEdit* input =
            box(mode == "binary" ? mw::converter::binaryInput : mw::converter::decimalInput);
        input->setFocus();
        // The clipboard is set for the whole application, and Ctrl+V then reaches the focused box.
        QGuiApplication::clipboard()->setText(pasted);
        keyToFocus(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(input->text(), kept);
    }

    void downMovesToConvert_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("decimal") << "decimal";
        QTest::newRow("binary") << "binary";
    }
    // Down moves the focus from either input box to the Convert button and leaves the text alone.
    // Space then presses the button, and 1 gives 1 in both directions.
    void downMovesToConvert() {
        QFETCH(QString, mode);
        chooseMode(mode);
        QLineEdit* input =
            box(mode == "binary" ? mw::converter::binaryInput : mw::converter::decimalInput);
        input->setFocus();
        typeText("1");
        keyToFocus(Qt::Key_Down);
        QCOMPARE(focused(), button(mw::converter::convert));
        QCOMPARE(input->text(), "1");
        keyToFocus(Qt::Key_Space); // the button converts from there
        QCOMPARE(box(mode == "binary" ? mw::converter::decimalResult : mw::converter::binaryResult)
                     ->text(),
                 "1");
    }
};

PELMORA_UI_TEST_MAIN(TestNumberConverter)
#include "tst_number_converter.moc"
