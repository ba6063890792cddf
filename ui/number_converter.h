#pragma once
// The number converter frame (Frame9): decimal numbers of up to nine digits to binary and
// binary strings back to decimal, up to 999999999 both ways.

#include <QObject>

#include <string_view>

class QLineEdit;
class QPushButton;
class QString;
class QRadioButton;
class QWidget;

namespace pelmora {

class EntryBehaviour;
class MessageBoxes;

struct NumberConverterControls {
    QRadioButton *decimalMode, *binaryMode;
    // Each result box lies under the input box of the same row.
    QLineEdit *decimalResult, *binaryResult, *decimalInput, *binaryInput;
    QPushButton *clear, *convert;
};

NumberConverterControls buildNumberConverterFrame(QWidget* client);
// After the window's boxes are named by their captions: each row's input and answer, which
// lie in one place under one caption, told apart ("十进制 输入", "十进制 结果").
void nameNumberConverterBoxes(const NumberConverterControls& controls);

class NumberConverter : public QObject {
public:
    NumberConverter(const NumberConverterControls& controls, EntryBehaviour& entry,
                    MessageBoxes& messages, QWidget* window);

    // The main window's Load: the binary box starts switched off.
    void load();

    void switchMode(bool decimal);
    void clear();
    void convert(); // also Enter in either input box

private:
    void showAnswer(QLineEdit* result, const QString& answer);
    // Refuses the box's text when tooLarge says so: message, then the box emptied and focused.
    bool refuseSize(QLineEdit* box, const char* message, bool (*tooLarge)(std::string_view));

    NumberConverterControls controls_;
    MessageBoxes& messages_;
    QWidget* window_;
};

} // namespace pelmora
