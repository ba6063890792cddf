#include "number_converter.h"

#include "controls.h"
#include "entry_behaviour.h"
#include "message_box.h"
#include "messages.h"
#include "number_conversion.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelmora {

NumberConverterControls buildNumberConverterFrame(QWidget* client) {
    NumberConverterControls c{};
    QGroupBox* frame =
        makeFrame(client, "Frame9", QStringLiteral("二进制·十进制转换器"), 7560, 4200, 4335, 2295);
    setTextColour(makeLabel(frame, "Label16",
                            QStringLiteral("请输入任意一种进制，将会转换成另一种进制"), 240, 360,
                            3735, 255),
                  kDarkRed);
    c.Option1 = makeOption(frame, "Option1", QStringLiteral("十进制："), 120, 720, 1095, 255);
    c.Option1->setChecked(true);
    // The locked result boxes lie under the input boxes of the same place.
    c.Text21 = makeTextBox(frame, "Text21", 1080, 720, 2895, 375);
    lockTextBox(c.Text21);
    c.Text23 = makeTextBox(frame, "Text23", 1080, 720, 2895, 375);
    c.Option2 = makeOption(frame, "Option2", QStringLiteral("二进制："), 120, 1320, 1095, 375);
    c.Text22 = makeTextBox(frame, "Text22", 1080, 1320, 2895, 375);
    lockTextBox(c.Text22);
    c.Text24 = makeTextBox(frame, "Text24", 1080, 1320, 2895, 375);
    c.Command11 = makeButton(frame, "Command11", QStringLiteral("清空"), 600, 1800, 1215, 375);
    c.Command12 = makeButton(frame, "Command12", QStringLiteral("转换"), 2280, 1800, 1215, 375);
    return c;
}

NumberConverter::NumberConverter(const NumberConverterControls& controls, EntryBehaviour& entry,
                                 MessageBoxes& messages, QWidget* window)
    : QObject(window), c_(controls), messages_(messages), window_(window) {
    connect(c_.Option1, &QRadioButton::clicked, this, [this] { switchMode(true); });
    connect(c_.Option2, &QRadioButton::clicked, this, [this] { switchMode(false); });
    connect(c_.Command11, &QPushButton::clicked, this, &NumberConverter::clear);
    connect(c_.Command12, &QPushButton::clicked, this, &NumberConverter::convert);
    // No automatic advance: a full box keeps the focus until Convert or Down.
    const auto onEnter = [this] { convert(); };
    entry.add(
        {.box = c_.Text23, .filter = CharFilter::Digits, .down = c_.Command12, .onEnter = onEnter});
    entry.add(
        {.box = c_.Text24, .filter = CharFilter::Binary, .down = c_.Command12, .onEnter = onEnter});
}

void NumberConverter::load() {
    setBoxEnabled(c_.Text24, false);
}

void NumberConverter::switchMode(bool decimal) {
    QLineEdit* own = decimal ? c_.Text23 : c_.Text24;
    QLineEdit* other = decimal ? c_.Text24 : c_.Text23;
    for (QLineEdit* box : {c_.Text21, c_.Text22, c_.Text23, c_.Text24})
        box->clear();
    setBoxEnabled(own, true);
    setBoxEnabled(other, false);
    own->show(); // the other box stays as it is, hidden or not
    own->setFocus();
}

void NumberConverter::clear() {
    for (QLineEdit* box : {c_.Text21, c_.Text22, c_.Text23, c_.Text24})
        box->clear();
}

bool NumberConverter::refuseSize(QLineEdit* box, const char* message,
                                 bool (*tooLarge)(std::string_view)) {
    if (!tooLarge(box->text().toStdString())) return false;
    messages_.warn(window_, QString::fromUtf8(message), QStringLiteral("输入有误！"));
    box->clear();
    box->setFocus();
    return true;
}

void NumberConverter::convert() {
    // Both sizes are judged whatever the mode; only the chosen mode's box can hold text.
    if (refuseSize(c_.Text23, msg::kDecimalTooLong, decimalTooLong) ||
        refuseSize(c_.Text24, msg::kBinaryTooLong, binaryTooLarge))
        return;
    if (c_.Option1->isChecked()) {
        if (const auto bits = decimalTextToBits(c_.Text23->text().toStdString())) {
            c_.Text22->setText(QString::fromStdString(*bits));
            c_.Text24->hide();
        }
    } else if (const auto value = bitsToDecimalText(c_.Text24->text().toStdString())) {
        c_.Text21->setText(QString::fromStdString(*value));
        c_.Text23->hide();
    }
}

} // namespace pelmora
