#pragma once
// The number converter frame (Frame9): decimal numbers of up to nine digits to binary and
// binary strings of up to 29 digits to decimal.

#include <QObject>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace pelmora {

class EntryBehaviour;
class MessageBoxes;

struct NumberConverterControls {
    QRadioButton *Option1, *Option2;
    QLineEdit *Text21, *Text22, *Text23, *Text24;
    QPushButton *Command11, *Command12;
};

NumberConverterControls buildNumberConverterFrame(QWidget* client);

class NumberConverter : public QObject {
public:
    NumberConverter(const NumberConverterControls& controls, EntryBehaviour& entry,
                    MessageBoxes& messages, QWidget* window);

    // The main window's Load: the binary box starts switched off.
    void load();

private:
    NumberConverterControls c_;
    MessageBoxes& messages_;
    QWidget* window_;
};

} // namespace pelmora
