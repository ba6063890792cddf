/*
 * Draws a list of lines read on demand from a shared SubnetLines source, so even lists far longer
 * than int can count scroll and select. top_ is the first line shown, current_ the line with the
 * focus frame, and anchor_ the other end of the selection (-1 when none); every move goes through
 * moveCurrent or setTop, which clamp, scroll and repaint. The scroll bar maps exactly onto lines
 * up to kBarSteps and in proportion beyond that, and movingBar_ marks changes made from code. Text
 * for copying is written from the source only when asked for, and the int-returning accessors
 * serve the accessible list with values clamped to INT_MAX.
 */
#include "ui/line_list_view.h"

#include "core/large_pages.h"
#include "platform/system.h"
#include "ui/accessible_line_list.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <climits>

namespace pelmora {

namespace {

// A scroll bar counts in int: longer lists map its steps onto their lines in proportion.
constexpr int kBarSteps = 1 << 30;

// A count of 2^32 lines reports 2147483647.
int clampedToInt(qint64 n) {
    return static_cast<int>(std::min<qint64>(n, INT_MAX));
}

// Written straight from the source into one string. The largest text takes over 100 MB of
// UTF-16: large pages spare most of the page faults of its first write.
QString linesText(const SubnetLines& source, qint64 first, qint64 last) {
    const auto count = static_cast<std::uint64_t>(last - first + 1);
    const auto from = static_cast<std::uint64_t>(first);
    // The string is sized to the source's upper bound and then cut to the end pointer that write
    // returns.
    QString text(static_cast<qsizetype>(source.maxChars(from, count)), Qt::Uninitialized);
    auto* begin = reinterpret_cast<char16_t*>(text.data());
    preferLargePages(begin, static_cast<std::size_t>(text.size()) * sizeof(char16_t));
    text.truncate(source.write(begin, from, count) - begin);
    return text;
}

} // namespace

LineListView::LineListView(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setCursor(Qt::IBeamCursor);
    installAccessibleLineLists();
}

// A new source drops the selection and the scroll position; the focus goes to the first or last
// line as show asks, or to -1 for an empty list.
void LineListView::setSource(std::shared_ptr<const SubnetLines> source, Show show) {
    source_ = std::move(source);
    const std::uint64_t count = source_ ? source_->lineCount() : 0;
    count_ = static_cast<qint64>(std::min<std::uint64_t>(count, LLONG_MAX));
    anchor_ = -1;
    top_ = 0;
    current_ = isEmpty() ? -1 : show == Show::Last ? count_ - 1 : 0;
    updateScrollBar();
    if (current_ >= 0) ensureVisible(current_);
    viewport()->update();
    announceLinesReplaced(this);
    emit sourceChanged();
}

void LineListView::clear() {
    setSource(nullptr);
}

// A list over kMaxTextLines lines gives no text, the same limit that copying keeps.
QString LineListView::text() const {
    return isEmpty() || count_ > kMaxTextLines ? QString() : linesText(*source_, 0, count_ - 1);
}

// A count above INT_MAX goes out as decimal text instead of a truncated int.
QVariant LineListView::lineCountValue() const {
    if (count_ <= INT_MAX) return static_cast<int>(count_);
    return QString::number(count_);
}

void LineListView::selectLines(qint64 first, qint64 last) {
    if (isEmpty()) return;
    anchor_ = std::clamp<qint64>(first, 0, count_ - 1);
    current_ = std::clamp<qint64>(last, 0, count_ - 1);
    ensureVisible(current_);
    viewport()->update();
    announceCurrentLine(this);
}

QString LineListView::selectedText() const {
    // last minus first at kMaxTextLines or more gives an empty string, so at most kMaxTextLines
    // lines are written.
    if (!hasSelection() || selectionLast() - selectionFirst() >= kMaxTextLines) return {};
    return linesText(*source_, selectionFirst(), selectionLast());
}

void LineListView::copyLines(qint64 first, qint64 last) {
    // The same limit as selectedText; a refused copy leaves the clipboard as it was and only emits
    // copyRefused.
    if (last - first >= kMaxTextLines) {
        emit copyRefused();
        return;
    }
    // The clipboard keeps the source, not its text, and writes the text for each paste: the
    // copy costs nothing, and a later list in the view does not change what was copied.
    setClipboardText([source = source_, first, last] { return linesText(*source, first, last); });
}

void LineListView::copySelection() {
    if (hasSelection())
        copyLines(selectionFirst(), selectionLast());
    else if (current_ >= 0)
        copyLines(current_, current_); // what the focus frame shows
}

void LineListView::copyAll() {
    if (!isEmpty()) copyLines(0, count_ - 1);
}

int LineListView::lineCount() const {
    return clampedToInt(count_);
}

QString LineListView::lineText(int line) const {
    return source_->line(static_cast<std::uint64_t>(line));
}

QString LineListView::lineDescription(int line) const {
    return source_->details(static_cast<std::uint64_t>(line));
}

int LineListView::currentLine() const {
    return clampedToInt(current_);
}

bool LineListView::isLineSelected(int line) const {
    return hasSelection() && line >= selectionFirst() && line <= selectionLast();
}

int LineListView::selectedLineCount() const {
    return hasSelection() ? clampedToInt(selectionLast() - selectionFirst() + 1) : 0;
}

int LineListView::firstVisibleLine() const {
    return clampedToInt(top_);
}

// line - top_ gives the row inside the viewport, and the viewport's position moves it into the
// widget's coordinates.
QRect LineListView::lineRect(int line) const {
    const int height = lineHeight();
    const QRect inViewport(0, static_cast<int>(line - top_) * height, viewport()->width(), height);
    return inViewport.translated(viewport()->geometry().topLeft());
}

void LineListView::setCurrentLine(int line) {
    moveCurrent(line, false);
}

int LineListView::lineHeight() const {
    return fontMetrics().height();
}

int LineListView::visibleLineCount() const {
    // Never below 1, so paging and lastTop still work in a viewport shorter than one line. A
    // 100-pixel viewport with 16-pixel lines holds 6.
    return std::max(1, viewport()->height() / lineHeight());
}

qint64 LineListView::lineAt(QPoint viewportPos) const {
    // A point above the viewport counts as its first row; a row past the last line gives -1.
    const qint64 line = top_ + std::max(0, viewportPos.y()) / lineHeight();
    return line < count_ ? line : -1;
}

qint64 LineListView::lastTop() const {
    // The highest top that still fills the viewport: 100 lines with 6 visible give 94.
    return std::max<qint64>(0, count_ - visibleLineCount());
}

void LineListView::setTop(qint64 line) {
    top_ = std::clamp<qint64>(line, 0, lastTop());
    updateScrollBar();
    viewport()->update();
}

void LineListView::updateScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    const qint64 last = lastTop();
    // Up to kBarSteps the bar counts lines one for one. Beyond it the bar has kBarSteps steps:
    // with lastTop at 2^31, top_ 2^30 sets the value 2^29.
    const bool exact = last <= kBarSteps;
    // setValue reaches scrollContentsBy; the flag keeps it from recomputing top_ from the rounded
    // bar value.
    movingBar_ = true;
    bar->setRange(0, exact ? static_cast<int>(last) : kBarSteps);
    bar->setPageStep(exact ? visibleLineCount() : std::max(1, kBarSteps / 1000));
    bar->setSingleStep(1);
    bar->setValue(exact ? static_cast<int>(top_)
                        : static_cast<int>(static_cast<double>(top_) / last * kBarSteps));
    movingBar_ = false;
}

// Only a move made by the user turns the bar's value back into top_, using the same proportion as
// updateScrollBar.
void LineListView::scrollContentsBy(int, int) {
    if (movingBar_) return;
    const qint64 last = lastTop();
    const int value = verticalScrollBar()->value();
    top_ = last <= kBarSteps ? value
                             : static_cast<qint64>(static_cast<double>(value) / kBarSteps * last);
    viewport()->update();
}

// Scrolls no further than needed: a line above the view becomes its top, one below becomes its
// bottom row.
void LineListView::ensureVisible(qint64 line) {
    if (line < top_)
        setTop(line);
    else if (line >= top_ + visibleLineCount())
        setTop(line - visibleLineCount() + 1);
}

void LineListView::moveCurrent(qint64 line, bool extend) {
    if (isEmpty()) return;
    line = std::clamp<qint64>(line, 0, count_ - 1);
    // Without extend, or with no anchor yet, the anchor moves with the current line to the same
    // line.
    if (!extend || anchor_ < 0) anchor_ = line;
    current_ = line;
    ensureVisible(current_);
    viewport()->update();
    announceCurrentLine(this);
}

void LineListView::paintEvent(QPaintEvent*) {
    if (isEmpty()) return;
    QPainter painter(viewport());
    const int height = lineHeight();
    // top_ + visibleLineCount is one line past the full rows, so a partly shown bottom row is
    // painted too.
    const qint64 last = std::min(count_ - 1, top_ + visibleLineCount());
    const QPalette& pal = palette();
    const bool focused = hasFocus();
    for (qint64 line = top_; line <= last; ++line) {
        const QRect rect(0, static_cast<int>(line - top_) * height, viewport()->width(), height);
        const bool selected = hasSelection() && line >= selectionFirst() && line <= selectionLast();
        if (selected) {
            // The selection is drawn in the inactive highlight while the list lacks the focus.
            painter.fillRect(rect, pal.brush(focused ? QPalette::Active : QPalette::Inactive,
                                             QPalette::Highlight));
            painter.setPen(pal.color(QPalette::HighlightedText));
        } else {
            painter.setPen(pal.color(QPalette::Text));
        }
        painter.drawText(rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         source_->line(static_cast<std::uint64_t>(line)));
        // The dotted focus frame shows only on an unselected current line while the list has the
        // focus.
        if (focused && line == current_ && !selected) {
            painter.setPen(QPen(pal.color(QPalette::Text), 1, Qt::DotLine));
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
}

void LineListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A new height changes lastTop, so top_ is clamped again.
    setTop(top_);
}

void LineListView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectLines(0, count_ - 1);
        return;
    }
    if (event->key() == Qt::Key_Menu) {
        // The menu opens by the current line, as a right click there would.
        const auto line = static_cast<int>(std::clamp<qint64>(current_ - top_, 0, INT_MAX - 1));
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
        moveCurrent(count_ - 1, extend);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void LineListView::mousePressEvent(QMouseEvent* event) {
    const qint64 line = lineAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && line >= 0)
        moveCurrent(line, event->modifiers() & Qt::ShiftModifier);
    QAbstractScrollArea::mousePressEvent(event);
}

void LineListView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton && anchor_ >= 0) {
        const QPoint pos = event->position().toPoint();
        const qint64 under = lineAt(pos);
        // Dragging above the viewport takes the line above top_, so the list scrolls up; below the
        // last line it takes the last line, and over a row below the viewport ensureVisible
        // scrolls down.
        moveCurrent(pos.y() < 0 ? top_ - 1 : under < 0 ? count_ - 1 : under, true);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

bool LineListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The tooltip gives the source's details of the line under the pointer and is hidden over
        // the empty space below the lines; the event is consumed either way.
        const auto* help = static_cast<QHelpEvent*>(event);
        const qint64 line = lineAt(help->pos());
        if (line >= 0)
            QToolTip::showText(help->globalPos(),
                               source_->details(static_cast<std::uint64_t>(line)), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

bool LineListView::event(QEvent* event) {
    // Ctrl+C and Ctrl+A belong to the list while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            // Accepting the override makes the key arrive as a key press here instead of starting
            // a window shortcut.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

} // namespace pelmora
