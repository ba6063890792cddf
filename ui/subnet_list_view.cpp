#include "subnet_list_view.h"

#include "accessible_line_list.h"
#include "large_pages.h"
#include "subnet_details.h"
#include "system.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace pelmora {

SubnetListView::SubnetListView(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setCursor(Qt::IBeamCursor);
    installAccessibleLineLists();
}

void SubnetListView::setListing(SubnetListing listing) {
    listing_ = std::move(listing);
    anchor_ = -1;
    current_ = listing_.empty() ? -1 : lineCount() - 1;
    updateScrollRange();
    if (current_ >= 0) ensureVisible(current_);
    viewport()->update();
    announceLinesReplaced(this);
    emit listingChanged();
}

void SubnetListView::clear() {
    setListing(SubnetListing());
}

namespace {

// Written straight from the plan into one string. The largest list takes 123 MB of UTF-16:
// large pages spare most of the page faults of its first write.
QString linesText(const SubnetListing& listing, int first, int last) {
    const auto count = static_cast<std::uint32_t>(last - first + 1);
    const auto from = static_cast<std::uint32_t>(first);
    QString text(static_cast<qsizetype>(listing.maxBytes(from, count)), Qt::Uninitialized);
    auto* begin = reinterpret_cast<char16_t*>(text.data());
    preferLargePages(begin, static_cast<std::size_t>(text.size()) * sizeof(char16_t));
    text.truncate(listing.write(begin, from, count) - begin);
    return text;
}

} // namespace

QString SubnetListView::text() const {
    return isEmpty() ? QString() : linesText(listing_, 0, lineCount() - 1);
}

void SubnetListView::copyLines(int first, int last) const {
    // The clipboard keeps the plan, not its text, and writes the text for each paste: the
    // copy costs nothing, and a later plan in the list does not change what was copied.
    setClipboardText([listing = listing_, first, last] { return linesText(listing, first, last); });
}

void SubnetListView::copyAll() const {
    if (!isEmpty()) copyLines(0, lineCount() - 1);
}

void SubnetListView::selectLines(int first, int last) {
    if (isEmpty()) return;
    anchor_ = std::clamp(first, 0, lineCount() - 1);
    current_ = std::clamp(last, 0, lineCount() - 1);
    ensureVisible(current_);
    viewport()->update();
    announceCurrentLine(this);
}

QString SubnetListView::selectedText() const {
    return hasSelection() ? linesText(listing_, selectionFirst(), selectionLast()) : QString();
}

void SubnetListView::copySelection() const {
    if (hasSelection()) copyLines(selectionFirst(), selectionLast());
}

int SubnetListView::lineHeight() const {
    return fontMetrics().height();
}

int SubnetListView::firstVisibleLine() const {
    return verticalScrollBar()->value();
}

int SubnetListView::visibleLineCount() const {
    return std::max(1, viewport()->height() / lineHeight());
}

int SubnetListView::lineAt(QPoint viewportPos) const {
    const int line = firstVisibleLine() + std::max(0, viewportPos.y()) / lineHeight();
    return line < lineCount() ? line : -1;
}

void SubnetListView::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, lineCount() - visibleLineCount()));
    bar->setPageStep(visibleLineCount());
    bar->setSingleStep(1);
}

void SubnetListView::ensureVisible(int line) {
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value())
        bar->setValue(line);
    else if (line >= bar->value() + visibleLineCount())
        bar->setValue(line - visibleLineCount() + 1);
}

void SubnetListView::moveCurrent(int line, bool extend) {
    if (isEmpty()) return;
    line = std::clamp(line, 0, lineCount() - 1);
    if (!extend || anchor_ < 0) anchor_ = line;
    current_ = line;
    ensureVisible(current_);
    viewport()->update();
    announceCurrentLine(this);
}

QString SubnetListView::lineText(int line) const {
    return QString::fromStdString(listing_.line(static_cast<std::uint32_t>(line)));
}

bool SubnetListView::isLineSelected(int line) const {
    return hasSelection() && line >= selectionFirst() && line <= selectionLast();
}

int SubnetListView::selectedLineCount() const {
    return hasSelection() ? selectionLast() - selectionFirst() + 1 : 0;
}

QRect SubnetListView::lineRectInViewport(int line) const {
    return {0, (line - firstVisibleLine()) * lineHeight(), viewport()->width(), lineHeight()};
}

QRect SubnetListView::lineRect(int line) const {
    return lineRectInViewport(line).translated(viewport()->geometry().topLeft());
}

void SubnetListView::setCurrentLine(int line) {
    moveCurrent(line, false);
}

void SubnetListView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int first = firstVisibleLine();
    const int last = std::min(lineCount() - 1, first + visibleLineCount());
    const QPalette& pal = palette();
    const bool focused = hasFocus();
    for (int line = first; line <= last; ++line) {
        const QRect rect = lineRectInViewport(line);
        const bool selected = isLineSelected(line);
        if (selected) {
            painter.fillRect(rect, pal.brush(focused ? QPalette::Active : QPalette::Inactive,
                                             QPalette::Highlight));
            painter.setPen(pal.color(QPalette::HighlightedText));
        } else {
            painter.setPen(pal.color(QPalette::Text));
        }
        painter.drawText(rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         lineText(line));
        if (focused && line == current_ && !selected) {
            painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
}

void SubnetListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void SubnetListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectLines(0, lineCount() - 1);
        return;
    }
    if (event->key() == Qt::Key_Menu) {
        // The menu opens by the current line, as a right click there would.
        const int line = std::max(0, current_ - firstVisibleLine());
        emit customContextMenuRequested(QPoint(lineHeight(), (line + 1) * lineHeight()));
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const int page = visibleLineCount();
    switch (event->key()) {
    case Qt::Key_Up:
        moveCurrent(current_ - 1, extend);
        return;
    case Qt::Key_Down:
        moveCurrent(current_ + 1, extend);
        return;
    case Qt::Key_PageUp:
        moveCurrent(current_ - page, extend);
        return;
    case Qt::Key_PageDown:
        moveCurrent(current_ + page, extend);
        return;
    case Qt::Key_Home:
        moveCurrent(0, extend);
        return;
    case Qt::Key_End:
        moveCurrent(lineCount() - 1, extend);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void SubnetListView::mousePressEvent(QMouseEvent* event) {
    const int line = lineAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && line >= 0)
        moveCurrent(line, event->modifiers() & Qt::ShiftModifier);
    QAbstractScrollArea::mousePressEvent(event);
}

void SubnetListView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton && anchor_ >= 0) {
        const int y = event->position().toPoint().y();
        const int line = y < 0 ? firstVisibleLine() - 1
                         : lineAt(event->position().toPoint()) < 0
                             ? lineCount() - 1
                             : lineAt(event->position().toPoint());
        moveCurrent(line, true);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

bool SubnetListView::viewportEvent(QEvent* event) {
    // Hovering a line tells its hosts and broadcast address.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int line = lineAt(help->pos());
        if (line >= 0)
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(
                                   subnetDetailsText(listing_, static_cast<std::uint32_t>(line))),
                               viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool SubnetListView::event(QEvent* event) {
    // Ctrl+C and Ctrl+A belong to the list while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

} // namespace pelmora
