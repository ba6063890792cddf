#include "ui/vlsm_result_model.h"

#include "core/planner_texts.h"

#include <array>

namespace pelmora {

namespace {

constexpr int kColumns = static_cast<int>(kVlsmColumns);

} // namespace

void VlsmResultModel::setBlocks(std::vector<VlsmBlock> blocks) {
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
    if (column < 0 || column >= kColumns) return {};
    return QString::fromStdString(
        vlsmRowTexts(block, Digits::Grouped)[static_cast<std::size_t>(column)]);
}

QVariant VlsmResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole)
        return cellText(blocks_[static_cast<std::size_t>(index.row())], index.column());
    if (role == Qt::TextAlignmentRole) {
        const bool number = kVlsmCountColumns[static_cast<std::size_t>(index.column())];
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant VlsmResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < kColumns
               ? QString::fromUtf8(kVlsmColumnTitles[static_cast<std::size_t>(section)])
               : QVariant();
}

} // namespace pelmora
