/*
 * Draws the plan's address space as rows of blocks laid out by layoutMap, and lets the user
 * select, zoom and export it. Its state is top_ (the node in the first row), first_..last_ (the
 * addresses in view) and selected_; view() packs them with the widget's size for the layout,
 * hit-testing and export functions. blocks_ caches one layout: it is cleared by refresh(),
 * paintEvent and resizeEvent, and rebuilt on demand by blocks() for keyboard moves and screen
 * readers. Clicks, keys and tooltips turn a block into a prefix and report it through nodeClicked;
 * selected_ itself changes only through showNode() or a plan change.
 */
#include "ui/plan_map.h"

#include "core/plan_export.h"
#include "platform/system.h"
#include "ui/plan_document.h"
#include "ui/plan_map_accessible.h"
#include "ui/texts.h"

#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace pelmora {

namespace t = text::plan;

namespace {

QColor colour(std::uint32_t rgb) {
    // Full alpha is forced onto the 0xRRGGBB value, so the fill is opaque.
    return QColor(QRgb(rgb | 0xff000000u));
}

// The root, or a node listed under it, that holds prefix, one level above it.
std::optional<IpPrefix> parentOf(const Plan& plan, const IpPrefix& prefix) {
    // A prefix that is itself a root, or lies under no root, has no parent.
    const PlanNode* root = plan.rootOf(prefix);
    if (!root || root->prefix == prefix) return std::nullopt;
    ChildView view{root->prefix, root};
    // Walks down one child at a time, always into the child holding prefix's first address, until
    // that child is prefix; reaching a leaf or a block without a node first means no parent is
    // found.
    while (view.node && !view.node->isLeaf()) {
        const ChildView child = childHolding(*view.node, prefix.network);
        if (child.prefix == prefix) return view.prefix;
        view = child;
    }
    return std::nullopt;
}

} // namespace

PlanMap::PlanMap(PlanDocument& document, QWidget* parent) : QWidget(parent), document_(document) {
    // Strong focus lets the map take the arrow keys and Return handled below.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumHeight(rowHeight() * 3);
    setAccessibleName(QString::fromUtf8(t::kMapName));
    setAccessibleDescription(QString::fromUtf8(t::kMapDescription));
    installPlanMapAccessibility();
    // Edits and whole new plans both go through planChanged, which checks that the shown and
    // selected nodes still exist.
    connect(&document_, &PlanDocument::edited, this, &PlanMap::planChanged);
    connect(&document_, &PlanDocument::reset, this, &PlanMap::planChanged);
}

int PlanMap::rowHeight() const {
    return fontMetrics().height() * 2;
}

MapView PlanMap::view() const {
    MapView view;
    if (!top_) return view;
    view.top = *top_;
    view.first = first_;
    view.last = last_;
    view.width = width();
    // At least one row, even when the widget is shorter than a row.
    view.rows = std::max(1, height() / rowHeight());
    return view;
}

void PlanMap::planChanged() {
    // The node shown may be gone (joined, removed, undone): show its root, or nothing.
    if (top_ && !document_.plan().isNode(*top_)) {
        const PlanNode* root = document_.plan().rootOf(*top_);
        // With no root left, top_ stays empty and the map shows its empty-plan text.
        top_.reset();
        if (root) zoomTo(root->prefix);
    }
    // A selection that no longer names a node is dropped.
    if (selected_ && !document_.plan().isNode(*selected_)) selected_.reset();
    refresh();
}

void PlanMap::showNode(const std::optional<IpPrefix>& node) {
    selected_ = node;
    // With no root, as when node is none, only the selection and the paint change; the view stays
    // where it is.
    const PlanNode* root = node ? document_.plan().rootOf(*node) : nullptr;
    // Another root, or a node outside the part zoomed to: the map moves to show it.
    if (root && (!top_ || !prefixHolds(*top_, *node)))
        zoomTo(root->prefix);
    else if (root && (node->lastAddress() < first_ || node->network > last_))
        zoomTo(*top_);
    refresh();
}

void PlanMap::refresh() {
    // Clearing the cache makes blocks() lay out again on its next use; update() schedules the
    // paint.
    blocks_.clear();
    update();
}

void PlanMap::zoomTo(const IpPrefix& block) {
    top_ = block;
    first_ = block.network;
    last_ = block.lastAddress();
    refresh();
}

void PlanMap::zoomReset() {
    // Back to the whole root that holds the current top node.
    if (!top_) return;
    if (const PlanNode* root = document_.plan().rootOf(*top_)) zoomTo(root->prefix);
}

void PlanMap::zoomAround(double fraction, bool in) {
    if (!top_) return;
    // Zooming in halves the range around the pointer: 0..255 at fraction 0.5 has span 255, half
    // 127, a centre near 127 and quarter 63, giving about 64..191.
    const U128 span = last_ - first_;
    if (in) {
        if (span < U128{1}) return; // one address fills the map: as far as it goes
        const U128 half = span >> 1;
        const U128 centre = first_ + fromDouble(toDouble(span) * fraction);
        const U128 quarter = half >> 1;
        // The new range starts a quarter before the centre but never before first_, and is pulled
        // back if it would run past last_, so it stays inside the old view.
        U128 first = centre - std::min(quarter, centre - first_);
        if (first + half > last_) first = last_ - half;
        first_ = first;
        last_ = first + half;
    } else {
        const U128 topFirst = top_->network, topLast = top_->lastAddress();
        if (first_ == topFirst && last_ == topLast) {
            // The whole node is in view: the one above it takes the first row.
            if (const auto parent = parentOf(document_.plan(), *top_)) zoomTo(*parent);
            return;
        }
        // Zooming out widens by one span (at least one address), split before and after the view
        // by fraction; 64..191 at 0.5 grows about 63 before and 64 after, to about 1..255.
        const U128 grow = std::max(span, U128{1});
        const U128 before = fromDouble(toDouble(grow) * fraction);
        // The room left is compared before subtracting or adding, so the range stops at the top
        // node's bounds instead of wrapping.
        first_ = first_ - topFirst >= before ? first_ - before : topFirst;
        const U128 after = grow - std::min(grow, before);
        last_ = topLast - last_ >= after ? last_ + after : topLast;
    }
    refresh();
}

void PlanMap::zoomIn() {
    zoomAround(0.5, true);
}

void PlanMap::zoomOut() {
    zoomAround(0.5, false);
}

const std::vector<MapBlock>& PlanMap::blocks() const {
    // Laid out only when the cache is empty and a node is shown; every block layoutMap reports is
    // kept.
    if (blocks_.empty() && top_) {
        layoutMap(document_.plan(), view(), [&](const MapBlock& block) {
            blocks_.push_back(block);
            return true;
        });
    }
    return blocks_;
}

QRect PlanMap::blockRect(const MapBlock& block) const {
    // floor and ceil widen fractional edges to whole pixels, and the width is at least one so a
    // sliver still has an area to hit.
    const int left = static_cast<int>(std::floor(block.left));
    const int right = static_cast<int>(std::ceil(block.right));
    return {left, block.depth * rowHeight(), std::max(1, right - left), rowHeight()};
}

QString PlanMap::blockText(const MapBlock& block) const {
    const QString label = QString::fromStdString(mapLabel(block));
    // A block standing for several equal prefixes shows only its label; a single prefix adds its
    // address count, usable hosts and status.
    if (block.count > U128{1}) return label;
    const ChildView view{block.prefix, block.node};
    return label + QStringLiteral("，") +
           QString::fromUtf8(t::kPanelFigures)
               .arg(QString::fromStdString(countToDecimal(block.prefix.addressCount())),
                    QString::fromStdString(countToDecimal(usableHosts(block.prefix))),
                    QString::fromUtf8(statusOf(view)));
}

void PlanMap::paintBlocks(QPainter& painter, const MapView& view) const {
    const int row = rowHeight();
    const QColor line = palette().color(QPalette::Mid);
    layoutMap(document_.plan(), view, [&](const MapBlock& block) {
        const QRectF rect(block.left, block.depth * row, block.right - block.left, row);
        const std::uint32_t fill = mapFill(block);
        painter.fillRect(rect, colour(fill));
        // A free block is hatched over its fill unless its node has a colour of its own.
        if (block.isFree() && !(block.node && block.node->fields.colour))
            painter.fillRect(rect, QBrush(QColor(0xa0, 0xa0, 0xa0), Qt::BDiagPattern));
        painter.setPen(QPen(line, 0));
        painter.drawRect(rect);
        // A label needs a few characters' room at least: narrower blocks are not measured.
        const bool roomy = rect.width() >= 4 * painter.fontMetrics().averageCharWidth();
        const QString label = roomy ? QString::fromStdString(mapLabel(block)) : QString();
        // The label is drawn only when it fits with 3 pixels spare on each side.
        if (roomy && painter.fontMetrics().horizontalAdvance(label) + 6 <= rect.width()) {
            painter.setPen(colour(mapInk(fill)));
            painter.drawText(rect.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
        }
        // The selection frame marks only a block drawn for that single prefix, not a group
        // containing it.
        if (selected_ && block.prefix == *selected_ && block.count == U128{1}) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
            painter.drawRect(rect.adjusted(1.5, 1.5, -1.5, -1.5));
        }
        return true;
    });
}

void PlanMap::setNotice(const QString& notice) {
    // The same notice again needs no repaint.
    if (notice == notice_) return;
    notice_ = notice;
    update();
}

void PlanMap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    blocks_.clear(); // laid out again when a screen reader asks
    // A notice takes the place of the map even when a node is shown.
    if (!top_ || !notice_.isEmpty()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         notice_.isEmpty() ? QString::fromUtf8(t::kEmptyPlan) : notice_);
        return;
    }
    paintBlocks(painter, view());
    // The dotted frame marks keyboard focus.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

std::optional<MapBlock> PlanMap::blockAt(const QPoint& point) const {
    if (!top_) return std::nullopt;
    // The row is y divided by the row height; the layout code finds the block at x in that row.
    return mapBlockAt(document_.plan(), view(), point.x(), point.y() / rowHeight());
}

IpPrefix PlanMap::partAt(const MapBlock& block, double x) const {
    // A uniform group of count equal prefixes spreads them evenly across its width, and the
    // pointer's fraction picks one: four /26 over 0..100 pixels at x=60 is about 2.4, index 2, the
    // network plus 2 shifted by the host bits.
    if (block.count == U128{1} || !block.uniform) return block.prefix;
    const double fraction = (x - block.left) / std::max(1.0, block.right - block.left);
    // min keeps a point at the very right edge from giving index count.
    const U128 index = std::min(fromDouble(toDouble(block.count) * fraction), block.count - 1);
    return {block.prefix.family, block.prefix.network + (index << block.prefix.hostBits()),
            block.prefix.length};
}

void PlanMap::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to QWidget; a click on no block does nothing.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    if (const auto block = blockAt(event->position().toPoint()))
        emit nodeClicked(partAt(*block, event->position().x()));
}

void PlanMap::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const auto block = blockAt(event->position().toPoint())) {
        const IpPrefix part = partAt(*block, event->position().x());
        // A double-click zooms to the exact part under the pointer, then reports it as clicked.
        zoomTo(part);
        emit nodeClicked(part);
    }
}

void PlanMap::wheelEvent(QWheelEvent* event) {
    // Without Ctrl the wheel goes to QWidget; turning it up zooms in around the pointer's
    // horizontal position.
    if (!(event->modifiers() & Qt::ControlModifier)) return QWidget::wheelEvent(event);
    const double fraction = event->position().x() / std::max(1, width());
    zoomAround(fraction, event->angleDelta().y() > 0);
    event->accept();
}

bool PlanMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto block = blockAt(help->pos())) {
            MapBlock one = *block;
            // For a group, the tip describes the one prefix under the pointer, with its stored
            // node if the plan has one there; the tip's area stays the whole group's rectangle.
            if (one.count > U128{1}) {
                const IpPrefix part = partAt(one, help->pos().x());
                const auto stored = viewOf(document_.plan(), part);
                one = {part,     stored ? stored->node : nullptr, U128{1}, one.depth, one.left,
                       one.right};
            }
            QToolTip::showText(help->globalPos(), blockText(one), this, blockRect(*block));
        } else {
            QToolTip::hideText();
        }
        // Tooltip events are always taken here, so QWidget shows no tip of its own.
        return true;
    }
    return QWidget::event(event);
}

void PlanMap::moveSelection(int step) {
    // The neighbour in the selected node's row, as laid out now.
    const auto& laid = blocks();
    if (laid.empty()) return;
    auto current = std::find_if(laid.begin(), laid.end(), [&](const MapBlock& block) {
        return selected_ && block.prefix == *selected_;
    });
    // With no selected block in view, the first block laid out is chosen instead of moving.
    if (current == laid.end()) {
        emit nodeClicked(laid.front().prefix);
        return;
    }
    const int depth = current->depth;
    for (auto it = current;;) {
        // Blocks of other rows are passed over until one of the same depth; at either end nothing
        // happens.
        if (step < 0 && it == laid.begin()) return;
        it = step < 0 ? std::prev(it) : std::next(it);
        if (it == laid.end()) return;
        if (it->depth == depth) {
            emit nodeClicked(it->prefix);
            return;
        }
    }
}

void PlanMap::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        moveSelection(-1);
        break;
    case Qt::Key_Right:
        moveSelection(1);
        break;
    case Qt::Key_Up:
        // Up selects the selected node's parent; Return and Enter zoom to the selection.
        if (selected_)
            if (const auto parent = parentOf(document_.plan(), *selected_))
                emit nodeClicked(*parent);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selected_) zoomTo(*selected_);
        break;
    default:
        // Other keys are passed on unaccepted.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PlanMap::resizeEvent(QResizeEvent* event) {
    // A new size changes every block's width, so the cache is dropped.
    blocks_.clear();
    QWidget::resizeEvent(event);
}

bool PlanMap::savePng(const QString& path, QString* error, double scale) const {
    // The image is drawn on white at scale times the widget size; painter.scale keeps the layout
    // in widget coordinates, so a scale of 2 gives a sharper copy of the same picture.
    QImage image((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.setFont(font());
        // Only the blocks are drawn: no notice, empty-plan text or focus frame.
        if (top_) paintBlocks(painter, view());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The PNG is encoded in memory, then handed to writeFileAtomically in one piece.
    return writeFileAtomically(path, bytes, error);
}

bool PlanMap::saveSvg(const QString& path, QString* error) const {
    // With nothing shown, the file is written empty.
    if (!top_) return writeFileAtomically(path, QByteArray(), error);
    // mapSvg gets the same view, with the sizes measured from this widget's font.
    const std::string svg =
        mapSvg(document_.plan(), view(), height(), rowHeight(), fontMetrics().averageCharWidth());
    return writeFileAtomically(path, QByteArray::fromStdString(svg), error);
}

} // namespace pelmora
