/*
 * Builds the decimal and binary converter frame and runs it. Each row's locked result box sits at
 * the same spot as that row's input box. The converter shows an answer by hiding the input box
 * that covers it. switchMode empties every box, enables only the chosen row's input and brings
 * that input back into view. convert checks both inputs for size, then writes the chosen row's
 * answer into the other row's result box.
 */
#include "ui/number_converter.h"

#include "core/forms/number_conversion.h"
#include "core/messages.h"
#include "platform/message_box.h"
#include "ui/controls.h"
#include "ui/entry_behaviour.h"
#include "ui/main_window_names.h"
#include "ui/texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelmora {

NumberConverterControls buildNumberConverterFrame(QWidget* client) {
    namespace name = main_window_names::converter;
    NumberConverterControls c{};
    QGroupBox* frame = makeFrame(client, name::frame, QStringLiteral("二进制·十进制转换器"), 7560,
                                 4200, 4335, 2295);
    setTextColour(makeLabel(frame, name::caption,
                            QStringLiteral("请输入任意一种进制，将会转换成另一种进制"), 240, 360,
                            3735, 255),
                  kDarkRed);
    c.decimalMode =
        makeOption(frame, name::decimalMode, QStringLiteral("十进制："), 120, 720, 1095, 255);
    // Decimal starts chosen, and load disables the binary input to match.
    c.decimalMode->setChecked(true);
    // The locked result boxes lie under the input boxes of the same place.
    c.decimalResult = makeTextBox(frame, name::decimalResult, 1080, 720, 2895, 375);
    lockTextBox(c.decimalResult);
    // Made after its result box, so the input is stacked on top and covers the result until it is
    // hidden.
    c.decimalInput = makeTextBox(frame, name::decimalInput, 1080, 720, 2895, 375);
    c.binaryMode =
        makeOption(frame, name::binaryMode, QStringLiteral("二进制："), 120, 1320, 1095, 375);
    c.binaryResult = makeTextBox(frame, name::binaryResult, 1080, 1320, 2895, 375);
    lockTextBox(c.binaryResult);
    c.binaryInput = makeTextBox(frame, name::binaryInput, 1080, 1320, 2895, 375);
    c.clear = makeButton(frame, name::clear, QStringLiteral("清空"), 600, 1800, 1215, 375);
    c.convert = makeButton(frame, name::convert, QStringLiteral("转换"), 2280, 1800, 1215, 375);
    return c;
}

void nameNumberConverterBoxes(const NumberConverterControls& c) {
    const auto rename = [](QLineEdit* box, const char* format) {
        // The format's argument is the box's current accessible name, so this must run once, after
        // the caption naming; a second call would wrap the name again.
        box->setAccessibleName(QString::fromUtf8(format).arg(box->accessibleName()));
    };
    rename(c.decimalInput, text::kInputOfRow);
    rename(c.binaryInput, text::kInputOfRow);
    rename(c.decimalResult, text::kResultOfRow);
    rename(c.binaryResult, text::kResultOfRow);
}

NumberConverter::NumberConverter(const NumberConverterControls& controls, EntryBehaviour& entry,
                                 MessageBoxes& messages, QWidget* window)
    : QObject(window), controls_(controls), messages_(messages), window_(window) {
    connect(controls_.decimalMode, &QRadioButton::clicked, this, [this] { switchMode(true); });
    connect(controls_.binaryMode, &QRadioButton::clicked, this, [this] { switchMode(false); });
    connect(controls_.clear, &QPushButton::clicked, this, &NumberConverter::clear);
    connect(controls_.convert, &QPushButton::clicked, this, &NumberConverter::convert);
    // No automatic advance: a full box keeps the focus until Convert or Down.
    const auto onEnter = [this] { convert(); };
    // Down from either input goes to 转换 and Enter converts; each row filters its own characters.
    entry.add({.box = controls_.decimalInput,
               .filter = CharFilter::Digits,
               .down = controls_.convert,
               .onEnter = onEnter});
    entry.add({.box = controls_.binaryInput,
               .filter = CharFilter::Binary,
               .down = controls_.convert,
               .onEnter = onEnter});
}

void NumberConverter::load() {
    // Only the checked row's input takes text, and decimal is checked when the frame is built.
    setBoxEnabled(controls_.binaryInput, false);
}

void NumberConverter::switchMode(bool decimal) {
    QLineEdit* own = decimal ? controls_.decimalInput : controls_.binaryInput;
    QLineEdit* other = decimal ? controls_.binaryInput : controls_.decimalInput;
    // Both answers and both inputs are emptied so no answer from the other mode is left showing.
    for (QLineEdit* box : {controls_.decimalResult, controls_.binaryResult})
        showAnswer(box, {});
    for (QLineEdit* box : {controls_.decimalInput, controls_.binaryInput})
        box->clear();
    setBoxEnabled(own, true);
    setBoxEnabled(other, false);
    own->show(); // the other box stays as it is, hidden or not
    own->setFocus();
}

void NumberConverter::clear() {
    // Only the texts go: the mode, which input is enabled and which is hidden all stay as they
    // are.
    for (QLineEdit* box : {controls_.decimalResult, controls_.binaryResult, controls_.decimalInput,
                           controls_.binaryInput})
        box->clear();
}

void NumberConverter::showAnswer(QLineEdit* result, const QString& answer) {
    result->setText(answer);
    // The longest answer (30 binary digits) is wider than the box in most fonts: drawn a
    // little closer together, it shows whole; the tooltip holds it too.
    fitTextInBox(result);
    result->setToolTip(answer);
}

bool NumberConverter::refuseSize(QLineEdit* box, const char* message,
                                 bool (*tooLarge)(std::string_view)) {
    // tooLarge judges the text as it stands; an empty box is judged too.
    if (!tooLarge(box->text().toStdString())) return false;
    // No answer stands beside a refused number.
    showAnswer(controls_.decimalResult, {});
    showAnswer(controls_.binaryResult, {});
    messages_.warn(window_, QString::fromUtf8(message), QString::fromUtf8(text::kInputErrorTitle));
    // The refused text is removed and the box focused so the user can retype at once.
    box->clear();
    box->setFocus();
    return true;
}

void NumberConverter::convert() {
    // Both sizes are judged whatever the mode; only the chosen mode's box can hold text.
    if (refuseSize(controls_.decimalInput, msg::kDecimalTooLong.chinese, decimalTooLong) ||
        refuseSize(controls_.binaryInput, msg::kBinaryTooLong.chinese, binaryTooLarge))
        return;
    if (controls_.decimalMode->isChecked()) {
        const QString typed = controls_.decimalInput->text();
        // An empty input leaves any earlier answer in place.
        if (typed.isEmpty()) return;
        // Text that is no number (pasted) has no answer: the earlier one goes too.
        const auto bits = decimalTextToBits(typed.toStdString());
        // A text that does not convert gives an empty optional, which clears the result box.
        showAnswer(controls_.binaryResult, bits ? QString::fromStdString(*bits) : QString());
        // Hiding the binary input uncovers the binary result box that lies beneath it; switchMode
        // shows the input again.
        controls_.binaryInput->hide();
    } else {
        const QString typed = controls_.binaryInput->text();
        if (typed.isEmpty()) return;
        const auto value = bitsToDecimalText(typed.toStdString());
        showAnswer(controls_.decimalResult, value ? QString::fromStdString(*value) : QString());
        // The same as above for the decimal row: the decimal result box now shows.
        controls_.decimalInput->hide();
    }
}

} // namespace pelmora
