#include "ui/vlsm_result_model.h"

#include <array>

namespace pelmora {

namespace {

enum Column { Name, Needed, Block, Mask, FirstHost, LastHost, Broadcast, Usable, Unused, kColumns };

const std::array<const char*, kColumns> kHeaders{"名称",     "需要主机数",     "网络地址/前缀",
                                                 "子网掩码", "第一个可用主机", "最后一个可用主机",
                                                 "广播地址", "可用主机数",     "空闲地址数"};

QString v4(U128 address) {
    return QString::fromStdString(formatAddress(IpFamily::V4, address));
}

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
    const PrefixSpan span = block.span();
    switch (column) {
    case Name:
        return QString::fromStdString(block.name);
    case Needed:
        return QString::number(block.hosts);
    case Block:
        return QString::fromStdString(formatPrefix(block.block));
    case Mask:
        return v4(ipv4Mask(block.block.length));
    case FirstHost:
        return v4(span.firstHost);
    case LastHost:
        return v4(span.lastHost);
    case Broadcast:
        return span.broadcast ? v4(*span.broadcast) : QString(); // none on a /31 or /32
    case Usable:
        return QString::number(block.usableHosts());
    case Unused:
        return QString::number(block.freeHosts());
    default:
        return {};
    }
}

QVariant VlsmResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole)
        return cellText(blocks_[static_cast<std::size_t>(index.row())], index.column());
    if (role == Qt::TextAlignmentRole) {
        const bool number = index.column() == Needed || index.column() >= Usable;
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

QVariant VlsmResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return section >= 0 && section < kColumns ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

} // namespace pelmora
