/*
 * Presents the document's plan to Qt item views as a tree of Branch records built lazily. top_
 * lists the roots. childBranch creates a Branch the first time a view asks about a row's children,
 * and shape fills it. A split node gets only a row count, and childPrefix and rowHolding turn rows
 * into prefixes and back by arithmetic. Every index carries a pointer to the Branch that holds its
 * row. After an edit, edited resyncs the branches along each touched prefix, adjusts or drops
 * cached usage, and signals changed rows; a document reset rebuilds everything.
 */
#include "ui/plan_tree_model.h"

#include "core/decimal_text.h"
#include "core/plan.h"
#include "core/plan_export.h"
#include "core/plan_messages.h"
#include "ui/plan_document.h"
#include "ui/plan_edit_text.h"

#include <QColor>

#include <algorithm>

namespace pelmora {

// A node whose rows a view has asked for. Its children's branches are made when they are
// asked for in turn.
struct PlanTreeModel::Branch {
    IpPrefix prefix;
    Branch* parent = nullptr; // null for the top, whose rows are the roots
    int row = 0;              // in the parent
    // Zero means the rows come from listed; otherwise each part has this prefix length.
    int splitLength = 0;      // split into equal parts: row i is part i
    // Never more than kMaxRows.
    int rows = 0;
    std::vector<IpPrefix> listed; // the rows when not split: roots, or placed children
    // Branches made so far, keyed by row; rows whose children were never asked for have none.
    std::map<int, std::unique_ptr<Branch>> kids;

    // Compares only which rows there are, not the prefix or the Branches below.
    bool sameShape(const Branch& other) const {
        return splitLength == other.splitLength && rows == other.rows && listed == other.listed;
    }
};

namespace {

// The export's column titles, in the tree's order.
constexpr int kTitleOf[PlanTreeModel::ColumnCount] = {0, 1, 3, 5, 6, 8, 9, 10, 11, 2};

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

PlanTreeModel::PlanTreeModel(PlanDocument& document, QObject* parent)
    : QAbstractItemModel(parent), document_(document), top_(std::make_unique<Branch>()) {
    shape(*top_);
    connect(&document_, &PlanDocument::edited, this, &PlanTreeModel::edited);
    connect(&document_, &PlanDocument::reset, this, &PlanTreeModel::resetAll);
}

PlanTreeModel::~PlanTreeModel() = default;

// Resets the branch, then fills it from the current plan. The top lists the roots. A prefix with
// no view, a view without a node, or a leaf gets zero rows.
void PlanTreeModel::shape(Branch& branch) const {
    branch.splitLength = 0;
    branch.rows = 0;
    branch.listed.clear();
    const Plan& plan = document_.plan();
    if (!branch.parent) {
        for (const auto& root : plan.roots())
            branch.listed.push_back(root->prefix);
        branch.rows = static_cast<int>(branch.listed.size());
        return;
    }
    const auto view = viewOf(plan, branch.prefix);
    if (!view || !view->node || view->node->isLeaf()) return;
    const PlanNode& node = *view->node;
    if (node.splitLength > 0) {
        branch.splitLength = node.splitLength;
        const int bits = node.splitLength - node.prefix.length;
        // For example, a /16 split into /24 parts has 1 << 8 = 256 rows. Twenty or more bits give
        // kMaxRows, which also keeps the shift within an int.
        branch.rows = bits >= 20 ? kMaxRows : 1 << bits;
        return;
    }
    listChildren(node, [&](const ChildView& child) {
        branch.listed.push_back(child.prefix);
        // Returning false stops listChildren once kMaxRows prefixes are collected.
        return branch.listed.size() < kMaxRows;
    });
    branch.rows = static_cast<int>(branch.listed.size());
}

IpPrefix PlanTreeModel::childPrefix(const Branch& branch, int row) const {
    if (branch.splitLength == 0) return branch.listed[static_cast<std::size_t>(row)];
    const int partBits = addressBits(branch.prefix.family) - branch.splitLength;
    return {branch.prefix.family,
            branch.prefix.network + (U128{static_cast<std::uint64_t>(row)} << partBits),
            branch.splitLength};
}

std::optional<int> PlanTreeModel::rowHolding(const Branch& branch, const IpPrefix& prefix) const {
    if (branch.splitLength > 0) {
        if (!prefixHolds(branch.prefix, prefix) || prefix.length < branch.splitLength)
            return std::nullopt;
        const int partBits = addressBits(prefix.family) - branch.splitLength;
        const U128 row = (prefix.network - branch.prefix.network) >> partBits;
        if (row >= U128{static_cast<std::uint64_t>(branch.rows)}) return std::nullopt;
        return static_cast<int>(row.low);
    }
    // The binary search needs listed in prefixBefore order. It takes the last entry not after the
    // prefix, which must then hold it.
    auto after = std::upper_bound(
        branch.listed.begin(), branch.listed.end(), prefix,
        [](const IpPrefix& p, const IpPrefix& listed) { return prefixBefore(p, listed); });
    if (after == branch.listed.begin() || !prefixHolds(*std::prev(after), prefix))
        return std::nullopt;
    return static_cast<int>(std::prev(after) - branch.listed.begin());
}

// The index's pointer is the Branch holding its row. The map slot is created on first use, and a
// new Branch is shaped from the plan as it is now.
PlanTreeModel::Branch* PlanTreeModel::childBranch(const QModelIndex& index) const {
    auto* parent = static_cast<Branch*>(index.internalPointer());
    auto& kid = parent->kids[index.row()];
    if (!kid) {
        kid = std::make_unique<Branch>();
        kid->prefix = childPrefix(*parent, index.row());
        kid->parent = parent;
        kid->row = index.row();
        shape(*kid);
    }
    return kid.get();
}

QModelIndex PlanTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= ColumnCount) return {};
    // Asking for a row under a parent makes the parent's own Branch.
    Branch* branch = parent.isValid() ? childBranch(parent) : top_.get();
    if (row >= branch->rows) return {};
    return createIndex(row, column, branch);
}

QModelIndex PlanTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    return indexOfBranch(*static_cast<Branch*>(child.internalPointer()));
}

// The top has no index; any other Branch is column 0 of its row in its parent's Branch.
QModelIndex PlanTreeModel::indexOfBranch(const Branch& branch) const {
    if (!branch.parent) return {};
    return createIndex(branch.row, 0, branch.parent);
}

int PlanTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children.
    if (parent.column() > 0) return 0;
    return parent.isValid() ? childBranch(parent)->rows : top_->rows;
}

int PlanTreeModel::columnCount(const QModelIndex&) const {
    return ColumnCount;
}

// Asks the plan directly instead of making a Branch, so a view can draw expand marks without
// shaping every row.
bool PlanTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid()) return top_->rows > 0;
    if (parent.column() > 0) return false;
    const auto view = viewOf(document_.plan(), prefixOf(parent));
    return view && view->node && !view->node->isLeaf();
}

IpPrefix PlanTreeModel::prefixOf(const QModelIndex& index) const {
    return childPrefix(*static_cast<Branch*>(index.internalPointer()), index.row());
}

QVariant PlanTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const IpPrefix prefix = prefixOf(index);
    const auto view = viewOf(document_.plan(), prefix);
    if (!view) return {};
    const NodeFields fields = view->node ? view->node->fields : NodeFields{};
    // The colour shows as a decoration on the prefix column, and the whole note shows as the note
    // column's tool tip.
    if (role == Qt::DecorationRole && index.column() == PrefixColumn && fields.colour)
        return QColor(QRgb(*fields.colour));
    if (role == Qt::ToolTipRole && index.column() == NoteColumn && !fields.note.empty())
        return text(fields.note);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const PrefixSpan span = spanOf(prefix);
    switch (index.column()) {
    case PrefixColumn:
        return text(formatPrefix(prefix));
    case NameColumn:
        return text(fields.name);
    case VlanColumn:
        return fields.vlan ? QString::number(*fields.vlan) : QString();
    case AddressesColumn:
        return text(countToDecimal(prefix.addressCount()));
    case HostsColumn:
        return text(countToDecimal(usableHosts(prefix)));
    case FirstHostColumn:
        return text(formatAddress(prefix.family, span.firstHost));
    case LastHostColumn:
        return text(formatAddress(prefix.family, span.lastHost));
    case BroadcastColumn:
        return span.broadcast ? text(formatAddress(prefix.family, *span.broadcast)) : QString();
    case StatusColumn: {
        QString status = QString::fromUtf8(statusOf(*view));
        // Non-leaf nodes add their usage with one decimal, such as " 37.5%".
        if (view->node && !view->node->isLeaf())
            status += QStringLiteral(" %1%").arg(usage(*view).percent(), 0, 'f', 1);
        return status;
    }
    // One line in the tree; the whole note is in the panel and the tool tip.
    case NoteColumn:
        return role == Qt::EditRole ? text(fields.note)
                                    : text(fields.note).section(QLatin1Char('\n'), 0, 0);
    }
    return {};
}

// Up to kKept entries are searched in order. When the cache is full the oldest entry is dropped,
// and usageOf runs only on a miss.
NodeUsage PlanTreeModel::usage(const ChildView& node) const {
    constexpr std::size_t kKept = 256;
    for (const auto& [prefix, kept] : usage_)
        if (prefix == node.prefix) return kept;
    if (usage_.size() >= kKept) usage_.erase(usage_.begin());
    usage_.emplace_back(node.prefix, usageOf(node));
    return usage_.back().second;
}

QVariant PlanTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ColumnCount)
        return {};
    // kTitleOf picks, for each column, its title among the export's titles.
    return QString::fromUtf8(kExportColumnTitles[static_cast<std::size_t>(kTitleOf[section])]);
}

Qt::ItemFlags PlanTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    // Only name, VLAN and note are editable in place.
    if (column == NameColumn || column == VlanColumn || column == NoteColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool PlanTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    const QString typed = value.toString();
    // Only the edited column's field is set in the update.
    FieldsUpdate update;
    switch (index.column()) {
    case NameColumn:
        update.name = typed.toStdString();
        break;
    case NoteColumn:
        update.note = typed.toStdString();
        break;
    case VlanColumn: {
        const TypedVlan vlan = readVlan(typed);
        if (!vlan.valid) {
            emit refused(QString::fromUtf8(msg::kBadVlan.chinese));
            return false;
        }
        update.vlan = vlan.vlan;
        break;
    }
    default:
        return false;
    }
    const IpPrefix prefix = prefixOf(index);
    // EditRole gives the stored text, the whole note for the note column, so retyping the same
    // value records nothing.
    if (data(index, Qt::EditRole).toString() == typed) return true; // no step for no change
    if (auto refusal = document_.record(setFields(document_.planForEdit(), prefix, update),
                                        editText(EditKind::Fields, prefix))) {
        emit refused(*refusal);
        return false;
    }
    return true;
}

// Walks down existing Branches only, stopping where no row holds the prefix or that row has no
// Branch yet. With strictly set, a Branch whose prefix equals the target gives the Branch holding
// its row instead of itself.
PlanTreeModel::Branch* PlanTreeModel::deepestHolding(const IpPrefix& prefix, bool strictly) const {
    Branch* branch = top_.get();
    while (true) {
        const auto row = rowHolding(*branch, prefix);
        if (!row) return branch;
        const auto kid = branch->kids.find(*row);
        if (kid == branch->kids.end()) return branch;
        if (kid->second->prefix == prefix) return strictly ? branch : kid->second.get();
        branch = kid->second.get();
    }
}

// Shapes a fresh copy and tells the view the least change. Nothing is signalled for the same
// shape, and one inserted or removed row when the lists differ by exactly one entry. Anything else
// removes every row and then inserts the fresh ones, dropping all child Branches.
void PlanTreeModel::resync(Branch& branch) {
    Branch fresh;
    fresh.prefix = branch.prefix;
    fresh.parent = branch.parent;
    shape(fresh);
    const QModelIndex parent = indexOfBranch(branch);
    // The same rows: only those edited changed, and edited() names them. (A range of every
    // row would have the view measure each of a split's 100,000 parts.)
    if (fresh.sameShape(branch)) return;
    // Renumbers the kids at or after from, keeping each Branch's row in step so indexOfBranch
    // stays right.
    const auto shiftKids = [&](int from, int by) {
        std::map<int, std::unique_ptr<Branch>> moved;
        for (auto& [row, kid] : branch.kids) {
            const int to = row >= from ? row + by : row;
            kid->row = to;
            moved[to] = std::move(kid);
        }
        branch.kids = std::move(moved);
    };
    // One row more or fewer (a root added or removed, a block placed in a gap): the others
    // keep their rows and their open state.
    const std::vector<IpPrefix>& before = branch.listed;
    const std::vector<IpPrefix>& after = fresh.listed;
    if (branch.splitLength == 0 && fresh.splitLength == 0 &&
        (after.size() == before.size() + 1 || before.size() == after.size() + 1)) {
        const bool added = after.size() > before.size();
        const auto& longer = added ? after : before;
        const auto& shorter = added ? before : after;
        // at is the first differing position. For example, before [A, C] and after [A, B, C] give
        // at = 1, and the remaining [C] matches, so one row is inserted at 1.
        std::size_t at = 0;
        while (at < shorter.size() && shorter[at] == longer[at])
            ++at;
        if (std::equal(shorter.begin() + static_cast<std::ptrdiff_t>(at), shorter.end(),
                       longer.begin() + static_cast<std::ptrdiff_t>(at) + 1)) {
            const int row = static_cast<int>(at);
            if (added) {
                beginInsertRows(parent, row, row);
                shiftKids(row, 1);
                branch.listed = after;
                branch.rows = fresh.rows;
                endInsertRows();
            } else {
                beginRemoveRows(parent, row, row);
                // The removed row's Branch is erased before those after it move down onto its row.
                branch.kids.erase(row);
                shiftKids(row + 1, -1);
                branch.listed = after;
                branch.rows = fresh.rows;
                endRemoveRows();
            }
            return;
        }
    }
    // All old rows are removed first, so views drop every index under this branch before the new
    // rows arrive.
    if (branch.rows > 0) {
        beginRemoveRows(parent, 0, branch.rows - 1);
        branch.kids.clear();
        branch.rows = 0;
        branch.listed.clear();
        endRemoveRows();
    }
    if (fresh.rows > 0) {
        beginInsertRows(parent, 0, fresh.rows - 1);
        branch.splitLength = fresh.splitLength;
        branch.listed = std::move(fresh.listed);
        branch.rows = fresh.rows;
        endInsertRows();
    } else {
        // With no fresh rows only the split length is taken.
        branch.splitLength = fresh.splitLength;
    }
}

void PlanTreeModel::edited() {
    // lastEdited and lastUsedChanges run in parallel: gained[i] is the change for touched[i].
    std::vector<IpPrefix> touched = document_.lastEdited();
    // The nodes above an edit take its change in assigned addresses (a node split in 100,000
    // parts is not summed again for a split of one); the edited nodes and those below them
    // count theirs again.
    const std::vector<U128>& gained = document_.lastUsedChanges();
    for (auto& [prefix, kept] : usage_)
        for (std::size_t i = 0; i < touched.size(); ++i)
            if (prefix != touched[i] && prefixHolds(prefix, touched[i])) kept.used += gained[i];
    // Drops cached entries that overlap an edit without strictly holding it, which are the edited
    // node itself and nodes inside it.
    std::erase_if(usage_, [&](const auto& kept) {
        return std::any_of(touched.begin(), touched.end(), [&](const IpPrefix& at) {
            return prefixesOverlap(kept.first, at) &&
                   !(kept.first != at && prefixHolds(kept.first, at));
        });
    });
    // Shortest prefixes first, so an edit higher up is resynced before the edits below it.
    std::sort(touched.begin(), touched.end(),
              [](const IpPrefix& a, const IpPrefix& b) { return a.length < b.length; });
    for (const IpPrefix& at : touched) {
        // Every branch on the way down may list other rows now, and the node itself other
        // children: a block placed in a gap changes the rows of the node around it, and a
        // branch kept for the free block it took must not stand in for that node. Each is
        // resynced before its rows are followed, so none below a changed one is reached.
        Branch* branch = top_.get();
        while (true) {
            resync(*branch);
            if (branch->parent && branch->prefix == at) break;
            const auto row = rowHolding(*branch, at);
            if (!row) break;
            const auto kid = branch->kids.find(*row);
            if (kid == branch->kids.end()) break;
            branch = kid->second.get();
        }
        // Its own row, and the figures of every node above it.
        Branch* parent = deepestHolding(at, true);
        // The row is signalled only when it is exactly that prefix, not one merely holding it.
        if (const auto row = rowHolding(*parent, at); row && childPrefix(*parent, *row) == at)
            emit dataChanged(createIndex(*row, 0, parent),
                             createIndex(*row, ColumnCount - 1, parent));
        // Every ancestor's row is signalled in full, because its status percentage changes.
        for (Branch* above = parent; above && above->parent; above = above->parent) {
            const QModelIndex row = indexOfBranch(*above);
            emit dataChanged(row, row.siblingAtColumn(ColumnCount - 1));
        }
    }
}

// Drops every Branch and cached usage, and gives views a full reset.
void PlanTreeModel::resetAll() {
    beginResetModel();
    usage_.clear();
    top_ = std::make_unique<Branch>();
    shape(*top_);
    endResetModel();
}

// Walks down from the top, making Branches through index and childBranch as it goes. It returns
// invalid when some level has no row holding the prefix.
QModelIndex PlanTreeModel::indexOf(const IpPrefix& prefix) const {
    QModelIndex parent;
    const Branch* branch = top_.get();
    while (true) {
        const auto row = rowHolding(*branch, prefix);
        if (!row) return {};
        const QModelIndex found = index(*row, 0, parent);
        if (prefixOf(found) == prefix) return found;
        parent = found;
        branch = childBranch(found);
    }
}

} // namespace pelmora
