#include "number_converter.h"

#include "controls.h"
#include "entry_behaviour.h"
#include "message_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelmora {

NumberConverterControls buildNumberConverterFrame(QWidget* client) {
    NumberConverterControls c{};
    QGroupBox* frame = makeFrame(client, "Frame9", QStringLiteral("二进制·十进制转换器"), 7560,
                                 4200, 4335, 2295);
    setTextColour(makeLabel(frame, "Label16", QStringLiteral("请输入任意一种进制，将会转换成另一种进制"),
                            240, 360, 3735, 255),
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

NumberConverter::NumberConverter(const NumberConverterControls& controls, EntryBehaviour&,
                                 MessageBoxes& messages, QWidget* window)
    : QObject(window), c_(controls), messages_(messages), window_(window) {}

void NumberConverter::load() { setBoxEnabled(c_.Text24, false); }

} // namespace pelmora
