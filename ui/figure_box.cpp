#include "ui/figure_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace pelmora {

namespace {

// 2^64 with its digits grouped: the widest figure most results have, shown whole.
const char* const kWidestUsualFigure = "18,446,744,073,709,551,616";

// A line edit keeps this much room on either side of its text, inside the frame.
constexpr int kTextMargin = 2;

} // namespace

FigureBox::FigureBox(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1String(kWidestUsualFigure)) +
                    2 * (frame + kTextMargin) + 2);
}

void FigureBox::setFigure(const QString& figure) {
    figure_ = figure;
    setToolTip(figure);
    setAccessibleDescription(figure);
    showFitting();
}

void FigureBox::showFitting() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int room =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).width() -
        2 * kTextMargin;
    setText(fontMetrics().elidedText(figure_, Qt::ElideMiddle, std::max(room, 0)));
    setCursorPosition(0);
}

void FigureBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    showFitting();
}

void FigureBox::keyPressEvent(QKeyEvent* event) {
    // A shortened figure copies whole; a part selected in a whole one copies as selected.
    if (event->matches(QKeySequence::Copy) && text() != figure_) {
        QApplication::clipboard()->setText(figure_);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace pelmora
