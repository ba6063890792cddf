/*
 * Shows a list of VLSM blocks as a flat table for a Qt view. Column 0 numbers each row from its
 * block's need, and the other columns come one for one from vlsmRowTexts, shifted by one.
 * setBlocks swaps the whole list under a model reset, and cells and headers both go through
 * resultColumn.
 */
#include "ui/vlsm_result_model.h"

#include "core/planner_texts.h"

#include <array>

namespace pelmora {

namespace {

// The window numbers its rows in a column of their own, before the columns of the result.
constexpr int kNumberColumn = 0;
constexpr int kColumns = 1 + static_cast<int>(kVlsmColumns);
const char* const kNumberTitle = "序号";

// Maps a view column to an index into the result's texts, so view column 3 reads result column 2.
std::size_t resultColumn(int column) {
    return static_cast<std::size_t>(column - 1);
}

} // namespace

void VlsmResultModel::setBlocks(std::vector<VlsmBlock> blocks) {
    // A full reset makes views drop every index and row count they held for the old blocks.
    beginResetModel();
    blocks_ = std::move(blocks);
    endResetModel();
}

int VlsmResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(blocks_.size());
}

int VlsmResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QString VlsmResultModel::cellText(const VlsmBlock& block, int column) const {
    // need is shown plus one, so need 0 appears as 序号 1.
    if (column == kNumberColumn) return QString::number(block.need + 1);
    if (column < 0 || column >= kColumns) return {};
    return QString::fromStdString(vlsmRowTexts(block, Digits::Grouped)[resultColumn(column)]);
}

QVariant VlsmResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole)
        return cellText(blocks_[static_cast<std::size_t>(index.row())], index.column());
    if (role == Qt::TextAlignmentRole) {
        const bool number =
            index.column() == kNumberColumn || kVlsmCountColumns[resultColumn(index.column())];
        // The number column and the result columns flagged in kVlsmCountColumns align right; the
        // others align left.
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant VlsmResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section == kNumberColumn) return QString::fromUtf8(kNumberTitle);
    return section > 0 && section < kColumns
               ? QString::fromUtf8(kVlsmColumnTitles[resultColumn(section)])
               : QVariant();
}

} // namespace pelmora
