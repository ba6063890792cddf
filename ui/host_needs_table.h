#pragma once
// The table of host needs (vlsmNeeds): one need a row, its name and its number of hosts.
// Rows are added, removed and moved, and rows copied from a spreadsheet paste in with Ctrl+V.

#include "core/vlsm.h"

#include <QTableWidget>

#include <functional>
#include <variant>
#include <vector>

namespace pelmora {

// The needs the table holds, and the table row of each.
struct TableNeeds {
    std::vector<HostNeed> needs;
    std::vector<int> rows;
};

// A row whose hosts are no whole number above 0.
struct BadNeedRow {
    std::string message; // names the row
    int row = 0;
};

// No Q_OBJECT: moc cannot read the standard headers the needs bring in.
class HostNeedsTable : public QTableWidget {
public:
    // paste runs on Ctrl+V while the table (not a cell's editor) has the focus.
    HostNeedsTable(std::function<void()> paste, QWidget* parent = nullptr);

    void addRow();               // below the current row, and makes it current
    void removeSelectedRows();   // or the current row
    void moveCurrentRow(int by); // -1 up, +1 down
    void appendNeeds(const std::vector<HostNeed>& needs); // into the empty rows at the end first

    // The needs of every row that is not blank, or the first bad row.
    std::variant<TableNeeds, BadNeedRow> readNeeds() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString cellText(int row, int column) const;
    bool isBlank(int row) const;
    void setRow(int row, const HostNeed& need);

    std::function<void()> paste_;
};

} // namespace pelmora
