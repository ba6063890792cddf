#include "ui/host_needs_table.h"

#include "core/host_needs.h"
#include "core/message_format.h"
#include "core/messages.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace pelmora {

namespace {

constexpr int kNameColumn = 0;
constexpr int kHostsColumn = 1;
// A row made current from code is the one selection, so Remove takes what the user sees.
constexpr auto kSelectOnlyRow = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
// Each run removed moves every row below it, and the header's sections with them: past this many
// runs, the rows kept are laid out anew at once.
constexpr std::size_t kMostRunsRemoved = 64;

// A cell whose count is right-aligned, whether pasted or typed (the table makes typed cells
// from this prototype).
class NeedCell : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;

    QTableWidgetItem* clone() const override { return new NeedCell(*this); }
    QVariant data(int role) const override {
        if (role == Qt::TextAlignmentRole && column() == kHostsColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QTableWidgetItem::data(role);
    }
};

// A cell's editor is named by its column for screen readers.
class NamedEditorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setAccessibleName(
            index.model()->headerData(index.column(), Qt::Horizontal).toString());
        return editor;
    }
};

} // namespace

HostNeedsTable::HostNeedsTable(std::function<void()> paste, QWidget* parent)
    : QTableWidget(1, 2, parent), paste_(std::move(paste)) {
    setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("主机数")});
    horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemPrototype(new NeedCell);
    setItemDelegate(new NamedEditorDelegate(this));
}

QString HostNeedsTable::cellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text().trimmed() : QString();
}

bool HostNeedsTable::isBlank(int row) const {
    return cellText(row, kNameColumn).isEmpty() && cellText(row, kHostsColumn).isEmpty();
}

int HostNeedsTable::filledRows() const {
    int rows = rowCount();
    while (rows > 0 && isBlank(rows - 1))
        --rows;
    return rows;
}

void HostNeedsTable::setRow(int row, const HostNeed& need) {
    setItem(row, kNameColumn, new NeedCell(QString::fromStdString(need.name)));
    setItem(row, kHostsColumn, new NeedCell(QString::number(need.hosts)));
}

void HostNeedsTable::addRow() {
    const int row = currentRow() < 0 ? rowCount() : currentRow() + 1;
    insertRow(row);
    setCurrentCell(row, kNameColumn, kSelectOnlyRow);
}

void HostNeedsTable::addRowAtEnd() {
    const int row = rowCount();
    insertRow(row);
    setCurrentCell(row, kNameColumn, kSelectOnlyRow);
    edit(model()->index(row, kNameColumn));
}

void HostNeedsTable::removeSelectedRows() {
    // The selection's ranges are its runs of rows already: asking for its rows one by one
    // (selectedRows) took longer than removing 65,536 of them.
    std::vector<std::pair<int, int>> runs; // first and last row
    for (const QItemSelectionRange& range : selectionModel()->selection())
        if (range.isValid()) runs.emplace_back(range.top(), range.bottom());
    if (runs.empty() && currentRow() >= 0) runs.emplace_back(currentRow(), currentRow());
    // Ranges may overlap or touch (Ctrl+click over rows already selected): merged, each run
    // goes at once, from the bottom up so the rows above keep their numbers.
    std::sort(runs.begin(), runs.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& run : runs) {
        if (!merged.empty() && run.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, run.second);
        else
            merged.push_back(run);
    }
    // The selection model would follow every row removed; it is emptied first.
    clearSelection();
    if (merged.size() > kMostRunsRemoved)
        keepAllBut(merged);
    else
        for (auto run = merged.rbegin(); run != merged.rend(); ++run)
            model()->removeRows(run->first, run->second - run->first + 1);
    if (rowCount() == 0) setRowCount(1);
}

void HostNeedsTable::keepAllBut(const std::vector<std::pair<int, int>>& runs) {
    // The cells move without a signal each: the rows' removal and insertion tell the view, and
    // one change over every row kept tells the rest.
    QAbstractItemModel* cells = model();
    std::vector<std::array<QTableWidgetItem*, 2>> kept;
    cells->blockSignals(true);
    auto run = runs.begin();
    for (int row = 0; row < rowCount(); ++row) {
        while (run != runs.end() && run->second < row)
            ++run;
        if (run != runs.end() && run->first <= row) continue;
        kept.push_back({takeItem(row, kNameColumn), takeItem(row, kHostsColumn)});
    }
    cells->blockSignals(false);
    setRowCount(0); // the rows removed go with their cells
    setRowCount(static_cast<int>(kept.size()));
    cells->blockSignals(true);
    for (std::size_t row = 0; row < kept.size(); ++row)
        for (const int column : {kNameColumn, kHostsColumn})
            if (kept[row][column]) setItem(static_cast<int>(row), column, kept[row][column]);
    cells->blockSignals(false);
    if (!kept.empty())
        emit cells->dataChanged(cells->index(0, kNameColumn),
                                cells->index(static_cast<int>(kept.size()) - 1, kHostsColumn));
}

void HostNeedsTable::moveCurrentRow(int by) {
    const int from = currentRow();
    const int to = from + by;
    if (from < 0 || to < 0 || to >= rowCount()) return;
    for (int column = 0; column < columnCount(); ++column) {
        QTableWidgetItem* moving = takeItem(from, column);
        setItem(from, column, takeItem(to, column));
        setItem(to, column, moving);
    }
    setCurrentCell(to, currentColumn(), kSelectOnlyRow);
}

void HostNeedsTable::clearNeeds() {
    clearContents();
    setRowCount(1);
    setCurrentCell(0, kNameColumn, kSelectOnlyRow);
}

void HostNeedsTable::appendNeeds(const std::vector<HostNeed>& needs) {
    int row = filledRows();
    setRowCount(row + static_cast<int>(needs.size()));
    for (const HostNeed& need : needs)
        setRow(row++, need);
}

std::variant<TableNeeds, BadNeedRow> HostNeedsTable::readNeeds() const {
    TableNeeds read;
    for (int row = 0; row < rowCount(); ++row) {
        if (isBlank(row)) continue;
        const auto hosts = readHosts(cellText(row, kHostsColumn).toStdString());
        if (!hosts)
            return BadNeedRow{fillMessage(msg::kHostsAboveZero,
                                          {fillMessage(msg::kLineNamed, {std::to_string(row + 1)})})
                                  .chinese,
                              row};
        read.needs.push_back({cellText(row, kNameColumn).toStdString(), *hosts});
        read.rows.push_back(row);
    }
    return read;
}

void HostNeedsTable::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        paste_();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool onLastCell = currentRow() == rowCount() - 1 && currentColumn() == columnCount() - 1;
    if (event->key() == Qt::Key_Insert || (enter && event->modifiers() & Qt::ControlModifier) ||
        (enter && onLastCell)) {
        addRowAtEnd();
        return;
    }
    if (event->key() == Qt::Key_Delete) {
        removeSelectedRows();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

bool HostNeedsTable::event(QEvent* event) {
    // Ctrl+V belongs to the table, not to a shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        event->accept();
        return true;
    }
    return QTableWidget::event(event);
}

} // namespace pelmora
