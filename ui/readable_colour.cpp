#include "ui/readable_colour.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {

double channelLuminance(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * channelLuminance(rgb.redF()) + 0.7152 * channelLuminance(rgb.greenF()) +
           0.0722 * channelLuminance(rgb.blueF());
}

// The palette a text sits on: its parent's, which it would otherwise inherit as it is.
QPalette surroundingPalette(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    return parent ? parent->palette() : QApplication::palette(widget);
}

// The design colour of a widget's text, kept on the widget.
constexpr const char* kDesignColour = "designTextColour";

void applyTextColour(QWidget* widget) {
    const auto design = widget->property(kDesignColour).value<QColor>();
    const QColor colour = readableTextColour(design, surroundingPalette(widget));
    // Setting the palette raises PaletteChange again, which then finds nothing to change.
    if (widget->palette().color(QPalette::WindowText) == colour) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// Follows the palette around every coloured text.
class TextColourKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::ApplicationPaletteChange)
            applyTextColour(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDarkPalette(const QPalette& palette) {
    return luminance(palette.color(QPalette::Window)) <
           luminance(palette.color(QPalette::WindowText));
}

QColor readableTextColour(const QColor& design, const QPalette& palette) {
    if (!isDarkPalette(palette)) return design;
    // Black is the light desktop's normal text: on a dark one, the dark desktop's. A grey that
    // only just reaches the least contrast would read as switched off.
    if (design.toHsl().hslSaturation() == 0) return palette.color(QPalette::WindowText);
    const QColor background = palette.color(QPalette::Window);
    const QColor hsl = design.toHsl();
    const float hue = std::max(0.0f, hsl.hslHueF()); // black and greys have none
    // Lightness in steps of 1/100 up to white, which reads on any dark background.
    for (int step = 0; step <= 100; ++step) {
        const float lightness = std::min(1.0f, hsl.lightnessF() + step / 100.0f);
        const QColor shade = QColor::fromHslF(hue, hsl.hslSaturationF(), lightness).toRgb();
        if (contrastRatio(shade, background) >= kMinimumTextContrast) return shade;
    }
    return palette.color(QPalette::WindowText);
}

void showTextColour(QWidget* widget, const QColor& design) {
    static auto* const keeper = new TextColourKeeper(qApp);
    const bool followed = widget->property(kDesignColour).isValid();
    widget->setProperty(kDesignColour, design);
    applyTextColour(widget);
    if (!followed) widget->installEventFilter(keeper);
}

} // namespace pelmora
