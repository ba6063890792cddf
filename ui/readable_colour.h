#pragma once
// Coloured texts (red hints, blue links, black headings) that stay readable on a dark palette.

#include <QColor>

class QPalette;
class QWidget;

namespace pelmora {

// The least contrast of normal-sized text with its background that reads comfortably.
inline constexpr double kMinimumTextContrast = 4.5;

// The contrast ratio of two colours by their relative luminance: 1 for the same colour, 21
// for black on white.
double contrastRatio(const QColor& a, const QColor& b);

// A palette that draws light text on a dark background.
bool isDarkPalette(const QPalette& palette);

// The colour to draw a text designed in `design` with, on palette's window background: the
// design itself on a light palette; on a dark one the palette's own text colour for black (and
// greys), and for other colours the least lightened shade of the same hue that reaches
// kMinimumTextContrast.
QColor readableTextColour(const QColor& design, const QPalette& palette);

// Draws widget's text in the readable form of design on the palette around it, now and
// whenever that palette changes (a desktop switching between light and dark).
void showTextColour(QWidget* widget, const QColor& design);

} // namespace pelmora
