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

    void switchMode(bool decimal); // Option1 (decimal) or Option2 (binary)
    void clear();                  // Command11
    void convert();                // Command12, Enter in either input box

private:
    bool refuseLength(QLineEdit* box, const char* message, qsizetype limit);

    NumberConverterControls c_;
    MessageBoxes& messages_;
    QWidget* window_;
};

} // namespace pelmora
