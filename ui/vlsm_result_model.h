#pragma once
// The allocated subnets (分配结果) as a table model: one row a need, in the order of the
// needs, from its number to the hosts it leaves unused; counts with their digits grouped.

#include "core/vlsm.h"

#include <QAbstractTableModel>

namespace pelmora {

// No Q_OBJECT: moc cannot read the standard headers the plan brings in.
class VlsmResultModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setBlocks(std::vector<VlsmBlock> blocks);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString cellText(const VlsmBlock& block, int column) const;

    std::vector<VlsmBlock> blocks_;
};

} // namespace pelmora
