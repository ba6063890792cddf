/*
 * Gives a results table a menu (right click or the Menu key) and a Ctrl+C handler through an
 * object the table owns. Copying puts the column titles and then the chosen rows, in row order, on
 * the clipboard. CSV export calls csv only when it runs, and only on a non-empty table.
 */
#include "ui/result_table_menu.h"

#include "ui/csv_export.h"
#include "ui/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

#include <algorithm>

namespace pelmora {

namespace {

#ifdef Q_OS_WIN
const char* const kLineEnd = "\r\n";
#else
const char* const kLineEnd = "\n";
#endif

QStringList rowCells(const QAbstractItemModel& model, int row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column)
        cells << model.index(row, column).data().toString();
    return cells;
}

QStringList columnTitles(const QAbstractItemModel& model) {
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column)
        titles << model.headerData(column, Qt::Horizontal).toString();
    return titles;
}

} // namespace

// Tabs and line breaks inside a cell become spaces, so one cell cannot split a column or a row:
// {"a\tb", "c"} gives "a b", a tab, "c" and a line end. Every row, the last too, ends with
// kLineEnd.
QString tabSeparatedRows(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells = row;
        for (QString& cell : cells)
            for (QChar& c : cell)
                if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
        text += cells.join(u'\t') + QLatin1String(kLineEnd);
    }
    return text;
}

ResultTableMenu::ResultTableMenu(QTableView* table, const Services& services,
                                 std::function<CsvRows()> csv, QString csvName)
    : QObject(table), table_(table), services_(services), csv_(std::move(csv)),
      csvName_(std::move(csvName)) {
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, &ResultTableMenu::showMenu);
    table_->installEventFilter(this);
}

bool ResultTableMenu::isEmpty() const {
    return table_->model()->rowCount() == 0;
}

void ResultTableMenu::copyRows() {
    if (isEmpty()) return;
    QList<int> rows;
    // selectedRows lists only rows whose every column is selected; with none, the current cell's
    // row is copied.
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        rows << index.row();
    if (rows.isEmpty() && table_->currentIndex().isValid()) rows << table_->currentIndex().row();
    if (rows.isEmpty()) return;
    // Selection order follows the clicks, so rows picked as 5 then 2 are put back as 2, 5 under
    // the titles.
    std::sort(rows.begin(), rows.end());
    QList<QStringList> lines{columnTitles(*table_->model())};
    for (const int row : rows)
        lines << rowCells(*table_->model(), row);
    QApplication::clipboard()->setText(tabSeparatedRows(lines));
}

void ResultTableMenu::exportCsv() {
    if (!isEmpty()) pelmora::exportCsv(table_->window(), services_, csvName_, csv_());
}

void ResultTableMenu::showMenu(const QPoint& pos) {
    QMenu menu(table_);
    menu.addAction(QString::fromUtf8(text::kCopyRowsAction), this, &ResultTableMenu::copyRows)
        ->setEnabled(!isEmpty());
    menu.addAction(QString::fromUtf8(text::kExportCsvAction), this, &ResultTableMenu::exportCsv)
        ->setEnabled(!isEmpty());
    // pos is in viewport coordinates, as customContextMenuRequested gives it for a scroll area and
    // as visualRect gives a cell.
    menu.exec(table_->viewport()->mapToGlobal(pos));
}

bool ResultTableMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != table_) return false;
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (!key) return false;
    auto* press = static_cast<QKeyEvent*>(event);
    // Ctrl+C belongs to the table while it has the focus, not to a shortcut of the window.
    if (press->matches(QKeySequence::Copy)) {
        // Accepting ShortcutOverride keeps a window shortcut from taking Ctrl+C. The copy runs
        // only on the KeyPress that follows, so it happens once.
        event->accept();
        if (event->type() == QEvent::KeyPress) copyRows();
        return true;
    }
    if (event->type() == QEvent::KeyPress && press->key() == Qt::Key_Menu) {
        // The menu opens by the current cell, as a right click there would.
        const QRect cell = table_->visualRect(table_->currentIndex());
        // With no current cell visualRect is invalid, and the menu opens at the viewport's top
        // left.
        showMenu(cell.isValid() ? cell.center() : QPoint(0, 0));
        return true;
    }
    return false;
}

} // namespace pelmora
