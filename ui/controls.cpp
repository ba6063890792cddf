#include "ui/controls.h"

#include "platform/twips.h"
#include "ui/readable_colour.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace pelmora {

namespace {

template <typename Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

// Only the caption is bold; the controls inside keep the window's font. Drawn here, as a style
// sheet would draw it (the frame with the caption's box cut out, the caption centred in a box
// as wide as its text and a space), without routing the frame and every control inside it
// through the slower style-sheet style.
class BoldCaptionFrame final : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        option.fontMetrics = QFontMetrics(bold);
        const QStyle* look = style();

        QRect caption =
            look->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
        caption.setSize(caption.size().expandedTo(
            QSize(option.fontMetrics.size(Qt::TextShowMnemonic, option.text + u' ').width(),
                  option.fontMetrics.height())));

        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(option);
        frame.features = option.features;
        frame.lineWidth = option.lineWidth;
        frame.midLineWidth = option.midLineWidth;
        frame.rect =
            look->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
        painter.save();
        painter.setClipRegion(QRegion(option.rect) - caption);
        look->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
        painter.restore();

        int alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (!look->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            alignment |= Qt::TextHideMnemonic;
        look->drawItemText(&painter, caption, alignment, option.palette,
                           option.state & QStyle::State_Enabled, option.text, QPalette::WindowText);
    }
};

} // namespace

QFont songFont(int weight, const QString& first) {
    QStringList families{QStringLiteral("SimSun"), QStringLiteral("宋体"),
                         QStringLiteral("WenQuanYi Micro Hei")};
    if (!first.isEmpty()) families.prepend(first);
    return QFont(families, 9, weight);
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                     int width, int height, bool boldCaption) {
    QGroupBox* frame =
        boldCaption ? new BoldCaptionFrame(caption, parent) : new QGroupBox(caption, parent);
    return place(frame, name, left, top, width, height);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height) {
    return place(new QLabel(caption, parent), name, left, top, width, height);
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, int left, int top, int width,
                       int height) {
    return place(new QLineEdit(parent), name, left, top, width, height);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    auto* button = place(new QPushButton(caption, parent), name, left, top, width, height);
    // Enter and keypad Enter press the focused button, as Space does, in every window.
    button->setAutoDefault(true);
    return button;
}

QRadioButton* makeOption(QWidget* parent, const char* name, const QString& caption, int left,
                         int top, int width, int height) {
    auto* option = place(new QRadioButton(caption, parent), name, left, top, width, height);
    // The design height is smaller than the indicator: let the text decide the height.
    option->resize(option->width(), std::max(option->height(), option->sizeHint().height()));
    return option;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    showTextColour(widget, colour);
}

void makeLinkLabel(QLabel* label) {
    setTextColour(label, kDarkBlue);
    QFont font = label->font();
    font.setPointSize(9);
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
}

void lockTextBox(QLineEdit* box) {
    box->setReadOnly(true);
}

void fitTextInBox(QLineEdit* box) {
    constexpr const char* kOwnFont = "pelmoraOwnFont";
    if (!box->property(kOwnFont).isValid()) box->setProperty(kOwnFont, box->font());
    QFont font = box->property(kOwnFont).value<QFont>();
    // Inside the frame and the line edit's own margins, with room for the insertion point.
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const int room = box->width() - 2 * frame - 2 * 2 - 2;
    const QString text = box->text();
    const auto fits = [&] { return QFontMetricsF(font).horizontalAdvance(text) <= room; };
    for (qreal spacing = -0.5; !fits() && spacing >= -2; spacing -= 0.5)
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    for (qreal size = font.pointSizeF(); !fits() && size > 7; size -= 0.5)
        font.setPointSizeF(size - 0.5);
    box->setFont(font);
}

void setBoxEnabled(QLineEdit* box, bool enabled) {
    box->setEnabled(enabled);
    QPalette palette = box->palette();
    // The desktop's own colours, light or dark, not the style's light defaults.
    const QPalette desktop = QApplication::palette(box);
    const QColor background =
        desktop.color(QPalette::Active, enabled ? QPalette::Base : QPalette::Button);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    palette.setColor(QPalette::Active, QPalette::Base, background);
    palette.setColor(QPalette::Inactive, QPalette::Base, background);
    box->setPalette(palette);
}

} // namespace pelmora
