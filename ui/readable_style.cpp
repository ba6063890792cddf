#include "ui/readable_style.h"

#include "ui/readable_colour.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace pelmora {

namespace {

// A control's outline is seen at 3:1 against its surroundings; a rounded one is smoothed
// into the pixels beside it, and so drawn at 4:1 to keep 3:1 where it is thinnest.
constexpr double kOutlineContrast = 4.0;

class ReadableStyle final : public QProxyStyle {
public:
    explicit ReadableStyle(const QString& base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const bool dark = isDarkPalette(option->palette);
        if (dark && element == PE_PanelLineEdit) {
            QStyleOption copy(*option);
            const auto* box = qobject_cast<const QLineEdit*>(widget);
            // A box that only shows a result lies flat in the window's colour.
            if (box && box->isReadOnly())
                copy.palette.setColor(QPalette::Base, option->palette.color(QPalette::Window));
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            if (frame) {
                QStyleOptionFrame frameCopy(*frame);
                frameCopy.palette = copy.palette;
                QProxyStyle::drawPrimitive(element, &frameCopy, painter, widget);
            } else {
                QProxyStyle::drawPrimitive(element, &copy, painter, widget);
            }
            if (!frame || frame->lineWidth > 0) drawOutline(*option, painter, false);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (dark && element == PE_IndicatorRadioButton) drawOutline(*option, painter, true);
    }

private:
    static void drawOutline(const QStyleOption& option, QPainter* painter, bool round) {
        const QColor around = option.palette.color(QPalette::Window);
        const QColor line = outlineColour(around, option.palette.color(QPalette::WindowText));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        QPen pen(line);
        pen.setWidthF(1.0);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        // Lines through the middle of the edge pixels, so that they are drawn whole.
        const QRectF rect = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        if (round) {
            const qreal side = std::min(rect.width(), rect.height());
            painter->drawEllipse(QRectF(rect.topLeft(), QSizeF(side, side)));
        } else {
            painter->drawRoundedRect(rect, 2, 2);
        }
        painter->restore();
    }

    // The shade between the background and the text that first reaches the outline contrast.
    static QColor outlineColour(const QColor& background, const QColor& text) {
        for (int step = 1; step <= 20; ++step) {
            const qreal t = step / 20.0;
            const QColor shade =
                QColor::fromRgbF(background.redF() + (text.redF() - background.redF()) * t,
                                 background.greenF() + (text.greenF() - background.greenF()) * t,
                                 background.blueF() + (text.blueF() - background.blueF()) * t);
            if (contrastRatio(shade, background) >= kOutlineContrast) return shade;
        }
        return text;
    }
};

} // namespace

void useReadableStyle() {
    if (dynamic_cast<ReadableStyle*>(QApplication::style())) return;
    QApplication::setStyle(new ReadableStyle(QApplication::style()->name()));
}

} // namespace pelmora
