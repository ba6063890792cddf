#pragma once
// The plan as a tree for planTree. Rows are made as they are asked for: a node split into
// equal parts answers by arithmetic (part i is the i-th block), so a 100,000-leaf split opens
// at once and costs nothing until it is scrolled to; only the nodes a view has opened keep a
// record of their own. After an edit only the nodes it touched are read again.

// moc reads no further than the Qt it needs: the standard headers behind the core trip it.
#ifndef Q_MOC_RUN
#include "core/ip_prefix.h"
#include "core/plan.h"
#endif

#include <QAbstractItemModel>

#include <map>
#include <memory>
#include <vector>

namespace pelmora {

class PlanDocument;
struct ChildView;

class PlanTreeModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column {
        PrefixColumn,
        NameColumn,
        VlanColumn,
        AddressesColumn,
        HostsColumn,
        FirstHostColumn,
        LastHostColumn,
        BroadcastColumn,
        StatusColumn,
        NoteColumn,
        ColumnCount
    };
    // The most rows one node lists: the parts of a larger split are reached on the map.
    static constexpr int kMaxRows = 1 << 20;

    explicit PlanTreeModel(PlanDocument& document, QObject* parent = nullptr);
    ~PlanTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    IpPrefix prefixOf(const QModelIndex& index) const;
    // The row of a node of the plan, its parents listed on the way; invalid when the plan has
    // no such node or it lies beyond the rows a node lists.
    QModelIndex indexOf(const IpPrefix& prefix) const;

signals:
    void refused(const QString& message); // an edit in place the core refused

private:
    struct Branch;
    Branch* childBranch(const QModelIndex& index) const;
    IpPrefix childPrefix(const Branch& branch, int row) const;
    std::optional<int> rowHolding(const Branch& branch, const IpPrefix& prefix) const;
    QModelIndex indexOfBranch(const Branch& branch) const;
    void shape(Branch& branch) const;
    void resync(Branch& branch);
    Branch* deepestHolding(const IpPrefix& prefix, bool strictly) const;
    void edited();
    void resetAll();
    NodeUsage usage(const ChildView& node) const;

    PlanDocument& document_;
    std::unique_ptr<Branch> top_; // the plan's roots
    // The usage of nodes shown lately, until an edit inside them: a root split in 100,000
    // parts is summed once, not each time its row is measured or painted.
    mutable std::vector<std::pair<IpPrefix, NodeUsage>> usage_;
};

} // namespace pelmora
