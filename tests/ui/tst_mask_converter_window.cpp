// The mask converter window, opened through the main window's Option3: its conversions,
// row set-up, Clear, the entry behaviour of its boxes, and opening and closing.
#include "platform/twips.h"
#include "tests/support/ui_fixture.h"
#include "ui/main_window.h"
#include "ui/mask_converter_names.h"

#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace mc = pelmora::mask_converter_names;

using namespace pelmora;
using namespace pelmora::test;

namespace {

// Object names of the nine input boxes in row order: indexes 0 to 3 are the decimal octets, 4 to 7
// the binary octets and 8 the bit count, as rowBoxes maps them. Index i here and index i in
// kResults name boxes at the same place, which input(i) and result(i) rely on.
const QStringList kInputs{mc::input[0], mc::input[1], mc::input[2], mc::input[3], mc::input[4],
                          mc::input[5], mc::input[6], mc::input[7], mc::input[8]};
// Result boxes in the same order as kInputs. Each expected results list in conversion_data follows
// this order: four decimal octets, four binary octets, then the count.
const QStringList kResults{mc::result[0], mc::result[1], mc::result[2],
                           mc::result[3], mc::result[4], mc::result[5],
                           mc::result[6], mc::result[7], mc::result[8]};
// ones and zeros are the eight-digit binary forms of the octets 255 and 0. nonStandard is the text
// the count result shows when the ones do not form a single run, as in decimal_non_standard_5.
const QString ones = "11111111", zeros = "00000000", nonStandard = "非标准子网掩码";

// Indexes of the input boxes that each option's row types into.
QList<int> rowBoxes(const QString& option) {
    // Any name other than the decimal or binary row falls through to {8}, so the count row and an
    // unknown name both map to the single count box.
    if (option == mc::decimalRow) return {0, 1, 2, 3};
    if (option == mc::binaryRow) return {4, 5, 6, 7};
    return {8};
}

} // namespace

// Every test slot starts from a fresh fixture and main window with the converter already opened
// through the main window's radio button (init), and cleanup destroys both, so no state carries
// over between slots or data rows.
class TestMaskConverterWindow : public QObject {
    Q_OBJECT

private:
    // Owned here and reset only after main in cleanup, because the main window is built from the
    // fixture's services.
    std::unique_ptr<UiFixture> fx;
    std::unique_ptr<MainWindow> main;
    // QPointer turns null when Qt deletes the converter, which lets tests prove that closing
    // deleted the window rather than hiding it.
    QPointer<QWidget> form2;

    // Looked up inside the main window by the same object name the converter uses for its own
    // count row option.
    QRadioButton* mainOption3() { return child<QRadioButton>(main.get(), mc::countRow); }
    QLineEdit* box(const QString& name) {
        // The name goes through Latin-1 for the lookup, so box names must be representable in
        // Latin-1.
        return child<QLineEdit>(form2, name.toLatin1().constData());
    }
    QLineEdit* input(int i) { return box(kInputs[i]); }
    QLineEdit* result(int i) { return box(kResults[i]); }
    QRadioButton* option(const QString& name) {
        return child<QRadioButton>(form2, name.toLatin1().constData());
    }
    QPushButton* button(const char* name) { return child<QPushButton>(form2, name); }
    // Returns the texts in the order of names, so every expected list compared with it must follow
    // that same order.
    QStringList texts(const QStringList& names) {
        QStringList values;
        for (const QString& name : names)
            values << box(name)->text();
        return values;
    }
    // Eighteen texts: the nine inputs, then the nine results.
    QStringList allTexts() { return texts(kInputs + kResults); }
    // The converter's own focus widget, which stays meaningful while another window is active.
    QWidget* focused() { return form2->focusWidget(); }
    // What the user sees at a box's place: the input box or, when it is hidden, the result.
    QWidget* seenAt(QLineEdit* box) { return form2->childAt(box->geometry().center()); }

    // Opens the converter as the user does and waits until it is active.
    void openConverter() {
        // Clicks near the left edge at half the height, a point inside the button whatever its
        // width, so the click lands on the button and checks it.
        QTest::mouseClick(mainOption3(), Qt::LeftButton, {},
                          QPoint(8, mainOption3()->height() / 2));
        // Exactly one child named Form2 proves a second click reuses the open converter instead of
        // creating another; a closed converter has been deleted by then, as the closing tests
        // check.
        const auto converters = main->findChildren<QWidget*>("Form2");
        QCOMPARE(converters.size(), 1);
        form2 = converters.first();
        waitActive(form2);
    }
    // The window system reports the window active a little before the widgets know it.
    static void waitActive(QWidget* window) {
        // The first wait follows the window system; the polled comparison then waits until Qt's
        // own idea of the active window agrees, which happens slightly later.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }
    void selectRow(const QString& name) {
        // The click must leave the option checked; clicking an already checked radio button keeps
        // it checked, so selecting the current row passes as well.
        QRadioButton* o = option(name);
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
        QVERIFY(o->isChecked());
    }
    // setText puts the values in without keystrokes, so the key filters and auto-advance never
    // run. This lets texts such as "99999" or "256" reach the conversion. values must not be
    // longer than the row, and boxes past the last value keep their text.
    void enterRow(const QString& optionName, const QStringList& values) {
        const QList<int> boxes = rowBoxes(optionName);
        for (int i = 0; i < values.size(); ++i)
            input(boxes[i])->setText(values[i]);
    }
    // A plain click at the button's centre; tests that need Enter instead go through keyToFocus.
    void convert() { QTest::mouseClick(button(mc::convert), Qt::LeftButton); }
    void convertDecimal(const QStringList& octets) {
        selectRow(mc::decimalRow);
        enterRow(mc::decimalRow, octets);
        convert();
    }

private slots:
    void init() {
        fx = std::make_unique<UiFixture>();
        main = std::make_unique<MainWindow>(fx->services());
        main->show();
        // The main window must be active before openConverter clicks its radio button.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        openConverter();
    }
    void cleanup() {
        main.reset(); // the converter is its child and goes with it
        // A null pointer here shows the converter was deleted together with its parent, not left
        // behind.
        QVERIFY(form2.isNull());
        // Reset last so the main window never outlives the services it was built from.
        fx.reset();
    }

    void windowAndLayout() {
        QCOMPARE(form2->windowTitle(), "子网掩码转换器");
        QVERIFY(form2->isWindow());
        QCOMPARE(form2->parentWidget(), main.get());
        // Equal minimum and maximum sizes together with the fixed 560 by 250 size mean the window
        // cannot be resized; it may be minimised but not maximised.
        QCOMPARE(form2->size(), QSize(560, 250));
        QCOMPARE(form2->minimumSize(), form2->maximumSize());
        QVERIFY(form2->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(form2->windowFlags() & Qt::WindowMaximizeButtonHint));
        // Centres are compared on frame geometry; a Manhattan distance of up to 2 pixels allows
        // for rounding when an odd size difference is split in half.
        const QPoint offset = form2->frameGeometry().center() - main->frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, "centred on the main window");

        auto* label4 = child<QLabel>(form2, mc::heading);
        QCOMPARE(label4->text(), "您输入下列3行的任意一行，即可计算出另外两行");
        QVERIFY(label4->font().bold());
        QCOMPARE(label4->font().pointSize(), 9);
        QCOMPARE(option(mc::decimalRow)->text(), "十进制子网掩码：");
        QCOMPARE(option(mc::binaryRow)->text(), "二进制子网掩码：");
        QCOMPARE(option(mc::countRow)->text(), "子网掩码1的位数：");
        QCOMPARE(button(mc::convert)->text(), "转换");
        QCOMPARE(button(mc::clear)->text(), "清空");

        // Expected places in twips, turned into pixels by twipsRect. Horizontally, for example,
        // the first octet box ends at 2280 + 1095 = 3375 and the next starts at 3720, a gap of 345
        // twips. The count input is 510 high, while the result box at the same place is 495.
        const struct {
            const char* name;
            int left, top, width, height;
        } places[] = {{mc::input[0], 2280, 1080, 1095, 495}, {mc::input[1], 3720, 1080, 1095, 495},
                      {mc::input[2], 5160, 1080, 1095, 495}, {mc::input[3], 6600, 1080, 1215, 495},
                      {mc::input[4], 2280, 1800, 1095, 495}, {mc::input[5], 3720, 1800, 1095, 495},
                      {mc::input[6], 5160, 1800, 1095, 495}, {mc::input[7], 6600, 1800, 1215, 495},
                      {mc::input[8], 2280, 2520, 1815, 510}, {mc::result[8], 2280, 2520, 1815, 495},
                      {mc::convert, 4320, 2520, 1695, 495},  {mc::clear, 6240, 2520, 1575, 495},
                      {mc::heading, 360, 480, 4335, 255}};
        for (const auto& p : places)
            QCOMPARE(child(form2, p.name)->geometry(), twipsRect(p.left, p.top, p.width, p.height));
        // At the start every input box lies over its result box at the same top-left corner, and
        // each result box is read-only, so nothing can be typed into a result.
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(result(i)->geometry().topLeft(), input(i)->geometry().topLeft());
            QVERIFY(result(i)->isReadOnly());
            QCOMPARE(seenAt(input(i)), input(i)); // the input box lies on top
        }
    }

    // earlierRow and earlierInput describe a conversion run before the one under test; every row
    // here leaves them empty, so only the single conversion runs.
    void conversion_data() {
        QTest::addColumn<QString>("earlierRow"); // an earlier conversion, when not empty
        QTest::addColumn<QStringList>("earlierInput");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("results"); // Text10 to Text18
        // After a binary or count conversion the decimal input boxes hold "0" even though the
        // decimal results show the real octets, as binary_26 expects.
        QTest::addColumn<QStringList>("decimal"); // Text1 to Text4 afterwards
        const QStringList none;
        const QStringList zerosFilled{"0", "0", "0", "0"};
        QTest::newRow("decimal_24")
            << "" << none << mc::decimalRow << QStringList{"255", "255", "255", "0"}
            << QStringList{"", "", "", "", ones, ones, ones, zeros, "24"}
            << QStringList{"255", "255", "255", "0"};
        // Empty octets count as 0 both in the results and, afterwards, in the input boxes.
        QTest::newRow("decimal_empty_octets_become_0")
            << "" << none << mc::decimalRow << QStringList{"255", "255", "", ""}
            << QStringList{"", "", "", "", ones, ones, zeros, zeros, "16"}
            << QStringList{"255", "255", "0", "0"};
        // 5 is 101 in binary and is shown without padding to eight digits; the ones do not form
        // one run, so the count shows the non-standard text.
        QTest::newRow("decimal_non_standard_5")
            << "" << none << mc::decimalRow << QStringList{"255", "255", "255", "5"}
            << QStringList{"", "", "", "", ones, ones, ones, "101", nonStandard}
            << QStringList{"255", "255", "255", "5"};
        // An octet of 0 entered in the first box leaves the first binary result empty, while the
        // empty octets become zeros in binary and "0" in the inputs.
        QTest::newRow("decimal_first_zero_stays_empty")
            << "" << none << mc::decimalRow << QStringList{"0", "", "", ""}
            << QStringList{"", "", "", "", "", zeros, zeros, zeros, nonStandard} << zerosFilled;
        // 256 is written in binary in full, 100000000, nine digits, with no range check.
        QTest::newRow("decimal_256_nine_digits")
            << "" << none << mc::decimalRow << QStringList{"256", "0", "0", "0"}
            << QStringList{"", "", "", "", "100000000", zeros, zeros, zeros, nonStandard}
            << QStringList{"256", "0", "0", "0"};
        // An octet too large to convert shows no message: its binary result becomes zeros and the
        // count is computed as if it were 0, giving 24, while the input keeps 99999.
        QTest::newRow("failure_fourth_99999")
            << "" << none << mc::decimalRow << QStringList{"255", "255", "255", "99999"}
            << QStringList{"", "", "", "", ones, ones, ones, zeros, "24"}
            << QStringList{"255", "255", "255", "99999"};
        // 11000000 is 192, and 24 + 2 = 26 bits. The binary row's own results stay empty and the
        // hidden decimal inputs read "0".
        QTest::newRow("binary_26")
            << "" << none << mc::binaryRow << QStringList{ones, ones, ones, "11000000"}
            << QStringList{"255", "255", "255", "192", "", "", "", "", "26"} << zerosFilled;
        // A lone "1" in the first binary box reads as the octet 1, and the empty binary boxes
        // count as 0.
        QTest::newRow("binary_one_and_empty_boxes")
            << "" << none << mc::binaryRow << QStringList{"1"}
            << QStringList{"1", "0", "0", "0", "", "", "", "", nonStandard} << zerosFilled;
        // Seven ones followed by a zero make 11111110 = 254; a count row leaves its own result,
        // the count, empty.
        QTest::newRow("count_7") << "" << none << mc::countRow << QStringList{"7"}
                                 << QStringList{"254", "0",   "0",   "0", "11111110",
                                                zeros, zeros, zeros, ""}
                                 << zerosFilled;
        QTest::newRow("count_8") << "" << none << mc::countRow << QStringList{"8"}
                                 << QStringList{"255", "0", "0", "0", ones, zeros, zeros, zeros, ""}
                                 << zerosFilled;
        QTest::newRow("count_0") << "" << none << mc::countRow << QStringList{"0"}
                                 << QStringList{"0", "0", "0", "0", zeros, zeros, zeros, zeros, ""}
                                 << zerosFilled;
        // 25 bits fill three octets with ones and put one more into the fourth: 10000000, or 128.
        QTest::newRow("count_25") << "" << none << mc::countRow << QStringList{"25"}
                                  << QStringList{"255", "255", "255",      "128", ones,
                                                 ones,  ones,  "10000000", ""}
                                  << zerosFilled;
        QTest::newRow("count_32") << "" << none << mc::countRow << QStringList{"32"}
                                  << QStringList{"255", "255", "255", "255", ones,
                                                 ones,  ones,  ones,  ""}
                                  << zerosFilled;
    }
    void conversion() {
        QFETCH(QString, earlierRow);
        QFETCH(QStringList, earlierInput);
        QFETCH(QString, row);
        QFETCH(QStringList, values);
        QFETCH(QStringList, results);
        QFETCH(QStringList, decimal);
        if (!earlierRow.isEmpty()) {
            selectRow(earlierRow);
            enterRow(earlierRow, earlierInput);
            convert();
        }
        selectRow(row);
        enterRow(row, values);
        convert();

        // A successful conversion shows no message box.
        QVERIFY(fx->messages.shown.isEmpty());
        QCOMPARE(texts(kResults), results);
        QCOMPARE(texts(kInputs.mid(0, 4)), decimal);
        const QList<int> rowOwn = rowBoxes(row);
        // Only the converted row's input boxes stay visible; every other input is hidden, so the
        // user sees the result box beneath it.
        for (int i = 0; i < 9; ++i) {
            const bool own = rowOwn.contains(i);
            QCOMPARE(input(i)->isVisibleTo(form2), own);
            // The cast gives both branches of the conditional the same pointer type.
            QCOMPARE(seenAt(input(i)), own ? static_cast<QWidget*>(input(i)) : result(i));
        }
        QVERIFY(option(row)->isChecked());
    }

    void emptyRowDoesNothing_data() {
        QTest::addColumn<QString>("row");
        QTest::newRow("decimal") << mc::decimalRow;
        QTest::newRow("binary") << mc::binaryRow;
    }
    // A decimal conversion first produces results. Selecting the row again empties its inputs, and
    // converting an empty decimal or binary row must change no text, hide no input box and show no
    // message. The count row is absent because an empty count is refused with a message
    // (countRefused).
    void emptyRowDoesNothing() {
        QFETCH(QString, row);
        convertDecimal({"255", "255", "255", "0"});
        selectRow(row);
        const QStringList before = allTexts();
        convert();
        QCOMPARE(allTexts(), before);
        for (int i = 0; i < 9; ++i)
            QVERIFY(input(i)->isVisibleTo(form2));
        QVERIFY(fx->messages.shown.isEmpty());
    }

    // A count with no mask to show is refused: the earlier results stay, nothing is filled.
    void countRefused_data() {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        // Numbers outside 0 to 32 and non-numeric text share this range message; only an empty box
        // gets the other one.
        const QString range = QStringLiteral("请输入0到32之间的掩码位数！");
        QTest::newRow("empty") << "" << QStringLiteral("请输入掩码位数！");
        QTest::newRow("past_32") << "33" << range;
        QTest::newRow("forty") << "40" << range;
        QTest::newRow("negative") << "-3" << range;
        QTest::newRow("letters") << "ab" << range;
    }
    void countRefused() {
        QFETCH(QString, count);
        QFETCH(QString, message);
        convertDecimal({"255", "255", "255", "0"});
        selectRow(mc::countRow);
        enterRow(mc::countRow, {count});
        // Taken after the count is typed, so the comparison after Convert checks that the refusal
        // changed nothing, not even the typed count.
        const QStringList before = allTexts();
        convert();
        // Takes the one recorded message off the fixture's list so it can be checked field by
        // field.
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QCOMPARE(shown.buttons, MessageButtons::Ok);
        QCOMPARE(shown.title, "错误！");
        QCOMPARE(allTexts(), before);
        // All input boxes stay visible: a refused count hides no row.
        for (int i = 0; i < 9; ++i)
            QVERIFY(input(i)->isVisibleTo(form2));
    }

    void clearAfterConversion() {
        // 224 is 11100000, so the count would be 27 before Clear empties everything.
        convertDecimal({"255", "255", "255", "224"});
        QTest::mouseClick(button(mc::clear), Qt::LeftButton);
        // All 18 boxes, inputs and results, end up empty.
        QCOMPARE(allTexts(), QStringList(18, QString()));
        // Clear leaves the window as it is on opening: decimal inputs visible and enabled; the
        // other inputs hidden and disabled, so their empty result boxes show.
        for (int i = 0; i < 9; ++i) {
            const bool decimalRow = i < 4;
            QCOMPARE(input(i)->isVisibleTo(form2), decimalRow);
            QCOMPARE(seenAt(input(i)), decimalRow ? static_cast<QWidget*>(input(i)) : result(i));
            QCOMPARE(input(i)->isEnabled(), decimalRow);
        }
        QVERIFY(option(mc::decimalRow)->isChecked());
    }

    void selectRowAfterConversion_data() {
        QTest::addColumn<QString>("row");
        QTest::newRow("decimal") << mc::decimalRow;
        QTest::newRow("binary") << mc::binaryRow;
        QTest::newRow("count") << mc::countRow;
    }
    // Selecting any row after a conversion empties all nine inputs but keeps the result texts. It
    // shows every input box again on top of its result, and enables only the selected row's boxes.
    void selectRowAfterConversion() {
        QFETCH(QString, row);
        convertDecimal({"255", "255", "255", "224"});
        const QStringList results = texts(kResults);
        selectRow(row);
        QCOMPARE(texts(kInputs), QStringList(9, QString()));
        QCOMPARE(texts(kResults), results);
        // The application palette for this widget is the reference. An enabled box must keep the
        // normal Base colour, while a disabled box's Base must match the desktop's Button colour,
        // so disabled boxes look greyed.
        const QPalette desktop = QApplication::palette(form2);
        const QList<int> rowOwn = rowBoxes(row);
        for (int i = 0; i < 9; ++i) {
            const bool own = rowOwn.contains(i);
            QCOMPARE(seenAt(input(i)), input(i));
            QCOMPARE(input(i)->isEnabled(), own);
            const QColor background = input(i)->palette().color(
                own ? QPalette::Active : QPalette::Disabled, QPalette::Base);
            QCOMPARE(background,
                     desktop.color(QPalette::Active, own ? QPalette::Base : QPalette::Button));
        }
    }

    void typedMaskConvertsWithEnter() {
        // Opening leaves the focus in the first decimal box, so typing starts there.
        QCOMPARE(focused(), input(0));
        // Twelve digits fill the row three at a time: 255, 255, 255, 224. Each third digit moves
        // the focus on, and after the fourth octet it moves to the Convert button.
        typeText("255255255224");
        QCOMPARE(focused(), button(mc::convert)); // the fourth octet hands on to "转换"
        // Return on the focused button runs the conversion: 24 + 3 = 27 bits, since 224 is
        // 11100000.
        keyToFocus(Qt::Key_Return);
        QCOMPARE(texts(kResults),
                 (QStringList{"", "", "", "", ones, ones, ones, "11100000", "27"}));
    }

    void autoAdvance_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("text");     // of the box typed into
        QTest::addColumn<QString>("nextText"); // of the box after it
        // The fourth digit goes past the three-digit octet, so the focus moves on and the digit
        // lands in the next box: "255" and "5".
        QTest::newRow("decimal_third_digit")
            << mc::decimalRow << mc::input[0] << "2555" << mc::input[1] << "255"
            << "5";
        QTest::newRow("decimal_two_digits_stay")
            << mc::decimalRow << mc::input[0] << "25" << mc::input[0] << "25"
            << "";
        // After the fourth box the focus goes to the button, and the next index (4) is the first
        // binary box, which must stay empty: typing never spills into another row.
        QTest::newRow("decimal_fourth_to_button")
            << mc::decimalRow << mc::input[3] << "224" << mc::convert << "224"
            << "";
        // Binary boxes move on after eight digits, so the ninth digit, "0", starts the next box.
        QTest::newRow("binary_eighth_digit")
            << mc::binaryRow << mc::input[4] << "111111110" << mc::input[5] << ones << "0";
        QTest::newRow("binary_seven_stay")
            << mc::binaryRow << mc::input[4] << "1111111" << mc::input[4] << "1111111"
            << "";
        QTest::newRow("binary_fourth_to_button")
            << mc::binaryRow << mc::input[7] << "11100000" << mc::convert << "11100000"
            << "";
        QTest::newRow("count_one_stays")
            << mc::countRow << mc::input[8] << "7" << mc::input[8] << "7"
            << "";
        // The count box hands the focus to the button after two characters, whatever they are, as
        // the next row shows with "a-".
        QTest::newRow("count_second_to_button")
            << mc::countRow << mc::input[8] << "24" << mc::convert << "24"
            << "";
        QTest::newRow("count_takes_any_character")
            << mc::countRow << mc::input[8] << "a-" << mc::convert << "a-"
            << "";
    }
    void autoAdvance() {
        QFETCH(QString, row);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, focus);
        QFETCH(QString, text);
        QFETCH(QString, nextText);
        selectRow(row);
        // this-> is needed because the fetched QString named box hides the member function of the
        // same name.
        this->box(box)->setFocus();
        typeText(typed);
        QCOMPARE(focused()->objectName(), focus);
        QCOMPARE(this->box(box)->text(), text);
        // For the count box the next index is 9, past the last input, so the check is skipped.
        const int next = kInputs.indexOf(box) + 1;
        if (next < 9) QCOMPARE(input(next)->text(), nextText);
    }

    void keyFilter_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        // (The period moves on: arrowNavigation.)
        QTest::newRow("decimal_discards_non_digits") << mc::decimalRow << mc::input[1] << "a- x1\r"
                                                     << "1";
        // A full-width digit is not accepted; only the ASCII digit 2 gets in.
        QTest::newRow("decimal_full_width_digit") << mc::decimalRow << mc::input[1] << "１2"
                                                  << "2";
        // Everything except 0 and 1 is dropped: "0", "1" and the final "1" give "011".
        QTest::newRow("binary_only_0_and_1") << mc::binaryRow << mc::input[4] << "0123456789ab1"
                                             << "011";
        // In a binary box Backspace deletes nothing, so "101" survives both presses.
        QTest::newRow("binary_discards_backspace") << mc::binaryRow << mc::input[5] << "101\b\b"
                                                   << "101";
    }
    void keyFilter() {
        QFETCH(QString, row);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        selectRow(row);
        QLineEdit* target = this->box(box);
        target->setFocus();
        // Each character is sent on its own; the control characters \b and \r are sent as their
        // keys, Backspace and Return.
        for (const QChar c : typed) {
            if (c == '\b')
                keyToFocus(Qt::Key_Backspace);
            else if (c == '\r')
                keyToFocus(Qt::Key_Return);
            else
                typeText(QString(c));
        }
        QCOMPARE(target->text(), text);
        // None of the keys moved the focus away from the box typed into.
        QCOMPARE(focused(), target);
    }

    void keypadDigitsAndEditingKeys() {
        input(1)->setFocus();
        // A keypad digit counts as a digit in a decimal box.
        QTest::keyClick(input(1), Qt::Key_5, Qt::KeypadModifier);
        QCOMPARE(input(1)->text(), "5");
        selectRow(mc::binaryRow);
        input(4)->setFocus();
        typeText("1011");
        // Backspace deletes nothing there, but Delete and typing over a selection still work.
        keyToFocus(Qt::Key_Home);
        // With the cursor at the start of "1011", Delete removes the first character, giving
        // "011".
        keyToFocus(Qt::Key_Delete);
        QCOMPARE(input(4)->text(), "011");
        input(4)->selectAll();
        // Typing over the whole selection replaces it, so the text becomes "1".
        typeText("1");
        QCOMPARE(input(4)->text(), "1");
    }

    // Delete carries U+007F on X: the filters judge printable characters only.
    void deleteWorksInEveryRow_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // With the cursor at 0, Delete removes the first character: "25" becomes "5", "10" becomes
        // "0" and "7" becomes empty.
        QTest::newRow("decimal") << mc::decimalRow << mc::input[2] << "25"
                                 << "5";
        QTest::newRow("binary") << mc::binaryRow << mc::input[6] << "10"
                                << "0";
        QTest::newRow("count") << mc::countRow << mc::input[8] << "7"
                               << "";
    }
    void deleteWorksInEveryRow() {
        QFETCH(QString, row);
        QFETCH(QString, box);
        QFETCH(QString, before);
        QFETCH(QString, after);
        selectRow(row);
        QLineEdit* target = this->box(box);
        target->setText(before);
        target->setFocus();
        target->setCursorPosition(0);
        keyToFocus(Qt::Key_Delete);
        QCOMPARE(target->text(), after);
        // Deleting, even emptying the count box, never moves the focus.
        QCOMPARE(focused(), target);
    }

    // Rows for both buttons, fetched below as the columns name and key.
    void enterPressesTheFocusedButton_data() { addEnterRows({mc::convert, mc::clear}); }
    void enterPressesTheFocusedButton() {
        QFETCH(QString, name);
        QFETCH(int, key);
        // qPrintable's buffer lasts for the whole call expression, long enough for the lookup.
        checkEnterPresses(button(qPrintable(name)), key);
    }

    void pasteIsFiltered_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        // The same filters as typing apply to pasted text: "2a5 5" keeps its digits, "255".
        QTest::newRow("decimal") << mc::decimalRow << mc::input[1] << "2a5 5"
                                 << "255";
        // "10201 x1" keeps only 0s and 1s: 1, 0, 0, 1, 1, giving "10011".
        QTest::newRow("binary") << mc::binaryRow << mc::input[4] << "10201 x1"
                                << "10011";
        // The count box filters nothing, so spaces and letters are pasted as they are.
        QTest::newRow("count_unfiltered") << mc::countRow << mc::input[8] << "a b"
                                          << "a b";
    }
    void pasteIsFiltered() {
        QFETCH(QString, row);
        QFETCH(QString, box);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        selectRow(row);
        QApplication::clipboard()->setText(clipboard);
        this->box(box)->setFocus();
        keyToFocus(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(this->box(box)->text(), text);
    }

    void pastedDottedMaskFillsTheDecimalRow() {
        selectRow(mc::decimalRow);
        // The spaces around the mask are ignored. Pasting into the third box still fills the whole
        // row from the first box, and the focus moves to the Convert button.
        QApplication::clipboard()->setText(" 255.255.255.224 ");
        box(mc::input[2])->setFocus();
        keyToFocus(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(texts({mc::input[0], mc::input[1], mc::input[2], mc::input[3]}),
                 (QStringList{"255", "255", "255", "224"}));
        QCOMPARE(focused(), button(mc::convert));
        convert();
        // Hovering the prefix shows the mask's bits: 27 ones, 5 zeros.
        const QString picture = box(mc::result[8])->toolTip();
        // The bit counts add up to 32: 27 network bits, since 224 is 11100000, and 5 host bits.
        QVERIFY(picture.contains("网络位 27"));
        QVERIFY(picture.contains("主机位 5"));
        QTest::mouseClick(button(mc::clear), Qt::LeftButton);
        // Clear removes the tooltip along with the texts.
        QVERIFY(box(mc::result[8])->toolTip().isEmpty());
    }

    // A dotted mask typed as it is written, or pasted into any box of its row, fills the row
    // in the row's digits; a text with periods that is no mask is refused whole, never
    // pasted with its octets run together.
    void dottedMaskFillsTheRow_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("boxes"); // the row's four boxes after it
        QTest::addColumn<QString>("message");
        const QStringList none{"", "", "", ""};
        QTest::newRow("decimal_typed") << mc::decimalRow << mc::input[0] << true << "255.0.255.0"
                                       << QStringList{"255", "0", "255", "0"} << "";
        QTest::newRow("decimal_typed_short_octets")
            << mc::decimalRow << mc::input[0] << true << "255.255.0.0"
            << QStringList{"255", "255", "0", "0"} << "";
        QTest::newRow("decimal_pasted_into_third")
            << mc::decimalRow << mc::input[2] << false << "255.0.255.0"
            << QStringList{"255", "0", "255", "0"} << "";
        // A binary dotted mask pasted into the decimal row is converted: 11100000 becomes 224 and
        // a single 0 becomes 0.
        QTest::newRow("binary_pasted_into_decimal")
            << mc::decimalRow << mc::input[1] << false << "11111111.11111111.11100000.0"
            << QStringList{"255", "255", "224", "0"} << "";
        QTest::newRow("binary_typed") << mc::binaryRow << mc::input[4] << true << "11111111.1.0.0"
                                      << QStringList{"11111111", "1", "0", "0"} << "";
        QTest::newRow("binary_pasted_into_last")
            << mc::binaryRow << mc::input[7] << false << "11111111.11111111.11111111.11000000"
            << QStringList{"11111111", "11111111", "11111111", "11000000"} << "";
        // A decimal mask pasted into the binary row becomes eight-digit binary octets, padded with
        // zeros, so 0 appears as 00000000.
        QTest::newRow("decimal_pasted_into_binary")
            << mc::binaryRow << mc::input[5] << false << " 255.255.255.0 "
            << QStringList{"11111111", "11111111", "11111111", "00000000"} << "";
        // Three octets are no mask: nothing is pasted and a message asks for a complete mask, with
        // an example written in the row's digits.
        QTest::newRow("three_octets_refused")
            << mc::decimalRow << mc::input[0] << false << "255.255.0" << none
            << "请粘贴完整的子网掩码，如 255.255.255.0";
        // An octet of 256 makes the whole text invalid, so the row stays empty even though the
        // other octets fit.
        QTest::newRow("octet_too_large_refused")
            << mc::binaryRow << mc::input[4] << false << "255.256.0.0" << none
            << "请粘贴完整的子网掩码，如 11111111.11111111.11111111.00000000";
    }
    void dottedMaskFillsTheRow() {
        QFETCH(QString, row);
        QFETCH(QString, box);
        QFETCH(bool, typed);
        QFETCH(QString, text);
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        selectRow(row);
        this->box(box)->setFocus();
        if (typed) {
            typeText(text);
        } else {
            QApplication::clipboard()->setText(text);
            keyToFocus(Qt::Key_V, Qt::ControlModifier);
        }
        // Only the decimal and binary rows appear in the data, so the row's first box is index 0
        // or 4.
        const int first = row == mc::binaryRow ? 4 : 0;
        QCOMPARE(texts({mc::input[first], mc::input[first + 1], mc::input[first + 2],
                        mc::input[first + 3]}),
                 boxes);
        if (message.isEmpty()) {
            QVERIFY(fx->messages.shown.isEmpty());
        } else {
            const ShownMessage shown = fx->messages.takeOne();
            QCOMPARE(shown.text, message);
            // Refusals use this title, unlike the count errors, which use their own.
            QCOMPARE(shown.title, "提示");
        }
    }

    void backspaceBack() {
        // Backspace in an empty box goes back and selects from the insertion point to the end.
        typeText("255");
        QCOMPARE(focused(), input(1));
        keyToFocus(Qt::Key_Backspace);
        QCOMPARE(focused(), input(0));
        // Backspace in the empty second box only moves back; the first box keeps all three digits,
        // and nothing is selected because the cursor is at the end.
        QCOMPARE(input(0)->text(), "255"); // the Backspace is spent on the empty box
        QCOMPARE(input(0)->selectedText(), "");

        input(0)->setCursorPosition(1);
        input(1)->setFocus();
        keyToFocus(Qt::Key_Backspace);
        QCOMPARE(focused(), input(0));
        // With the cursor after the first character of "255", going back selects from there to the
        // end: "55".
        QCOMPARE(input(0)->selectedText(), "55");

        // A box holding a character loses it first; the next Backspace goes back.
        input(1)->setText("1");
        input(2)->setText("7");
        input(2)->setFocus();
        // The box holding "7" loses its character first and keeps the focus; only the next
        // Backspace moves back, leaving the previous box's "1" untouched.
        keyToFocus(Qt::Key_Backspace);
        QCOMPARE(input(2)->text(), "");
        QCOMPARE(focused(), input(2));
        keyToFocus(Qt::Key_Backspace);
        QCOMPARE(focused(), input(1));
        QCOMPARE(input(1)->text(), "1");

        input(0)->clear();
        input(0)->setFocus();
        keyToFocus(Qt::Key_Backspace);
        // The first box has no box before it, so the focus stays.
        QCOMPARE(focused(), input(0)); // the first box has nowhere to go back to
    }

    void arrowNavigation_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("cursorAfter"); // in the box where the key went down
        // Every row starts with "10" and the cursor at 1. In the decimal row Left and Right move
        // to the neighbouring box, and the key still moves the cursor in the box left behind: Left
        // to 0, Right to 2.
        QTest::newRow("left_mid_text")
            << mc::decimalRow << mc::input[1] << int(Qt::Key_Left) << 0 << mc::input[0] << 0;
        QTest::newRow("right") << mc::decimalRow << mc::input[0] << int(Qt::Key_Right) << 0
                               << mc::input[1] << 2;
        QTest::newRow("shift_right") << mc::decimalRow << mc::input[1] << int(Qt::Key_Right)
                                     << int(Qt::ShiftModifier) << mc::input[2] << 2;
        QTest::newRow("ctrl_left") << mc::decimalRow << mc::input[3] << int(Qt::Key_Left)
                                   << int(Qt::ControlModifier) << mc::input[2] << 0;
        // The edge boxes keep the focus, but the arrow still moves their cursor.
        QTest::newRow("no_left_in_first")
            << mc::decimalRow << mc::input[0] << int(Qt::Key_Left) << 0 << mc::input[0] << 0;
        QTest::newRow("no_right_in_fourth")
            << mc::decimalRow << mc::input[3] << int(Qt::Key_Right) << 0 << mc::input[3] << 2;
        // The period inserts nothing and moves the focus on, leaving the cursor at 1; from the
        // fourth box it goes to the Convert button.
        QTest::newRow("period_moves_on")
            << mc::decimalRow << mc::input[0] << int(Qt::Key_Period) << 0 << mc::input[1] << 1;
        QTest::newRow("period_from_fourth_to_convert")
            << mc::decimalRow << mc::input[3] << int(Qt::Key_Period) << 0 << mc::convert << 1;
        QTest::newRow("binary_period_moves_on")
            << mc::binaryRow << mc::input[5] << int(Qt::Key_Period) << 0 << mc::input[6] << 1;
        // Up and Down do not move between boxes and leave the cursor as it was.
        QTest::newRow("no_down") << mc::decimalRow << mc::input[0] << int(Qt::Key_Down) << 0
                                 << mc::input[0] << 1;
        // Binary and count boxes are not linked by arrows, though the binary row still moves on at
        // a period.
        QTest::newRow("binary_no_arrows")
            << mc::binaryRow << mc::input[4] << int(Qt::Key_Right) << 0 << mc::input[4] << 2;
        QTest::newRow("count_no_arrows")
            << mc::countRow << mc::input[8] << int(Qt::Key_Left) << 0 << mc::input[8] << 0;
    }
    void arrowNavigation() {
        QFETCH(QString, row);
        QFETCH(QString, box);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(int, cursorAfter);
        selectRow(row);
        QLineEdit* start = this->box(box);
        start->setText("10");
        start->setFocus();
        start->setCursorPosition(1);
        keyToFocus(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(focused()->objectName(), focus);
        QCOMPARE(start->cursorPosition(), cursorAfter); // the key's own effect stays here
        // The text stays "10": neither the arrow keys nor the period change it.
        QCOMPARE(start->text(), "10");
    }

    void tabOrder_data() {
        QTest::addColumn<bool>("converted");
        QTest::addColumn<QStringList>("order");
        // On opening, Tab runs through the four decimal boxes, the Convert button, the decimal
        // option and Clear, then wraps to the first box; disabled and hidden boxes are skipped.
        QTest::newRow("decimal_row")
            << false << QStringList{mc::input[0], mc::input[1],   mc::input[2], mc::input[3],
                                    mc::convert,  mc::decimalRow, mc::clear,    mc::input[0]};
        // After a conversion the results in sight are tab stops; covered ones never are.
        QTest::newRow("after_conversion")
            << true << QStringList{mc::input[0],  mc::input[1],   mc::input[2],  mc::input[3],
                                   mc::convert,   mc::decimalRow, mc::clear,     mc::result[4],
                                   mc::result[5], mc::result[6],  mc::result[7], mc::result[8],
                                   mc::input[0]};
    }
    void tabOrder() {
        QFETCH(bool, converted);
        QFETCH(QStringList, order);
        if (converted) convertDecimal({"255", "255", "255", "0"});
        input(0)->setFocus();
        QStringList seen{focused()->objectName()};
        // The first entry is the starting focus, so order.size() - 1 Tab presses are checked: 7 on
        // opening, 12 after a conversion.
        for (int i = 1; i < order.size(); ++i) {
            keyToFocus(Qt::Key_Tab);
            seen << focused()->objectName();
        }
        QCOMPARE(seen, order);
    }

    void reopeningStartsFresh() {
        QVERIFY(mainOption3()->isChecked());
        // Typing goes into the first decimal box, which has the focus on opening.
        typeText("25");
        // A second click only brings the open converter to the front.
        openConverter();
        // The second open reuses the window, so the typed "25" is still there.
        QVERIFY(mainOption3()->isChecked());
        QCOMPARE(input(0)->text(), "25");

        selectRow(mc::binaryRow);
        form2->close();
        // Closing the converter unchecks the main window's option.
        QVERIFY(!mainOption3()->isChecked());
        // Deletion happens later through the event loop, so it is polled rather than checked at
        // once.
        QTRY_VERIFY(form2.isNull());

        openConverter();
        QVERIFY(mainOption3()->isChecked());
        // A reopened converter starts from scratch: the decimal row is selected, all boxes are
        // empty, only decimal inputs are enabled and the first box has the focus.
        QVERIFY(option(mc::decimalRow)->isChecked());
        QCOMPARE(allTexts(), QStringList(18, QString()));
        for (int i = 0; i < 9; ++i)
            QCOMPARE(input(i)->isEnabled(), i < 4);
        QCOMPARE(focused(), input(0));
    }

    // Escape closes it as the close box does, from any box, result boxes included.
    void escapeCloses_data() {
        QTest::addColumn<QString>("from");
        QTest::newRow("decimal_box") << mc::input[2];
        QTest::newRow("count_box") << mc::input[8];
        QTest::newRow("convert_button") << mc::convert;
    }
    void escapeCloses() {
        QFETCH(QString, from);
        // The count box can take the focus only when the count row is selected, because only the
        // selected row's boxes are enabled.
        selectRow(from == QLatin1String(mc::input[8]) ? mc::countRow : mc::decimalRow);
        child<QWidget>(form2, qPrintable(from))->setFocus();
        keyToFocus(Qt::Key_Escape);
        QTRY_VERIFY(form2.isNull());
        // Escape leaves the same state as the close box: the window is deleted and the main
        // window's option is unchecked.
        QVERIFY(!mainOption3()->isChecked());
    }

    void comingBackKeepsTheRow() {
        selectRow(mc::binaryRow);
        input(4)->setFocus();
        typeText("1111");
        // Moving the activation to the main window and back must not reset the converter as
        // reopening does: the row, the typed text and the enabled state all stay.
        main->activateWindow();
        waitActive(main.get());
        form2->activateWindow();
        waitActive(form2);
        QVERIFY(option(mc::binaryRow)->isChecked());
        QCOMPARE(input(4)->text(), "1111");
        QVERIFY(input(4)->isEnabled());
    }

    void closingTheMainWindowClosesIt() {
        main->close();
        // Closing the main window hides the converter at once; deleting it follows later, so that
        // part is polled.
        QVERIFY(!form2->isVisible());
        QTRY_VERIFY(form2.isNull());
    }
};

PELMORA_UI_TEST_MAIN(TestMaskConverterWindow)
#include "tst_mask_converter_window.moc"
