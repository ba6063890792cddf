#pragma once
// The table of host needs (子网及其主机数): one need a row, its name and its number of hosts.
// Keys, as in a spreadsheet form: arrows move between cells and Tab leaves the table; Enter on
// the last cell, Insert or Ctrl+Enter add a row and start on its name; Delete removes the
// selected rows; Ctrl+V pastes rows copied from a spreadsheet.

#include "core/vlsm.h"

#include <QTableWidget>

#include <functional>
#include <utility>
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
    void addRowAtEnd();          // and starts editing its name
    void removeSelectedRows();   // or the current row
    void moveCurrentRow(int by); // -1 up, +1 down
    void clearNeeds();           // one empty row
    int filledRows() const;      // the rows up to the last that is not blank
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
    // Lays out anew every row but those of runs (sorted, apart): removing thousands of runs
    // one at a time took seconds.
    void keepAllBut(const std::vector<std::pair<int, int>>& runs);

    std::function<void()> paste_;
};

} // namespace pelmora
