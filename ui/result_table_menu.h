#pragma once
// A table of results' menu (right click or the Menu key) and keys: Ctrl+C copies the selected
// rows whole, tab-separated under a row of column titles; the menu also exports the table as
// CSV.

#include "platform/plan_files.h"
#include "platform/services.h"

#include <QObject>
#include <QString>

#include <functional>

class QPoint;
class QTableView;

namespace pelmora {

class ResultTableMenu : public QObject {
public:
    // csv makes the table's CSV when it is exported; csvName is the file name offered.
    ResultTableMenu(QTableView* table, const Services& services, std::function<CsvRows()> csv,
                    QString csvName);

    void copyRows(); // the selected rows, or the current one
    void exportCsv();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMenu(const QPoint& pos);
    bool isEmpty() const;

    QTableView* table_;
    Services services_;
    std::function<CsvRows()> csv_;
    QString csvName_;
};

// Rows of cells as the clipboard takes them: tab-separated, each row ended as the system ends
// lines (LF, or CR LF on Windows); a tab or line break inside a cell becomes a space.
QString tabSeparatedRows(const QList<QStringList>& rows);

} // namespace pelmora
