#pragma once
// Named controls placed by their design geometry in twips.

#include <QColor>

class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

namespace pelmora {

inline const QColor kDarkRed{192, 0, 0};
inline const QColor kDarkBlue{0, 0, 128};

// 9-point 宋体, with the CJK fonts a Linux desktop has in its place. first, when given, is tried
// before it (新宋体 for the About box's description).
QFont songFont(int weight = 400 /* QFont::Normal */, const QString& first = {});

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                     int width, int height, bool boldCaption = true);
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height);
QLineEdit* makeTextBox(QWidget* parent, const char* name, int left, int top, int width, int height);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height);
QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption, int left,
                         int top, int width, int height);

// The text in colour on a light palette, in a lighter shade of it on a dark one.
void setTextColour(QWidget* widget, const QColor& colour);
// The look of a web link: dark blue, 9-point, underlined.
void makeLinkLabel(QLabel* label);
// Locked: read-only, but its text can be selected and copied.
void lockTextBox(QLineEdit* box);
// The box's text drawn closer together, then smaller (down to 7 points), until it fits the
// box's width; in the box's own font again when it fits as it is.
void fitTextInBox(QLineEdit* box);
// Enabled boxes have the window background, switched-off ones the button face.
void setBoxEnabled(QLineEdit* box, bool enabled);

} // namespace pelmora
