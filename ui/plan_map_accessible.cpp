/*
 * Shows the map to screen readers as a list whose items are the blocks of its current layout.
 * installPlanMapAccessibility registers a factory, once; for each PlanMap the factory makes an
 * AccessibleMap, which counts and hit-tests through PlanMap::blocks() and keeps its
 * AccessibleBlock items in a DrawnItemRegistry by index. Each item looks its block up by index on
 * every call, so a new layout changes what it names without remaking the items.
 */
#include "ui/plan_map_accessible.h"

#include "ui/accessible_drawn_item.h"
#include "ui/plan_map.h"

#include <QAccessibleWidget>

namespace pelmora {

namespace {

// One block in view. It reads the map each time; when the map is laid out anew the index may
// name another block or none, as a list's rows do when it scrolls.
class AccessibleBlock final : public AccessibleDrawnItem {
public:
    using AccessibleDrawnItem::AccessibleDrawnItem;

    bool isValid() const override {
        // An item stays valid while its map exists and its index still falls inside the current
        // layout.
        return owner() && index() < static_cast<int>(map().blocks().size());
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return map().blockText(block());
    }
    QRect rect() const override { return isValid() ? onScreen(map().blockRect(block())) : QRect(); }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.readOnly = true;
        state.selectable = true;
        const auto selected = map().selectedNode();
        // Selected when the block's prefix is the map's selection.
        state.selected = selected && *selected == block().prefix;
        return state;
    }

private:
    const PlanMap& map() const { return *static_cast<const PlanMap*>(owner()); }
    // The index is not checked here: callers test isValid first.
    const MapBlock& block() const { return map().blocks()[static_cast<std::size_t>(index())]; }
};

class AccessibleMap final : public QAccessibleWidget {
public:
    explicit AccessibleMap(PlanMap* map) : QAccessibleWidget(map, QAccessible::List) {}

    int childCount() const override { return static_cast<int>(map()->blocks().size()); }
    QAccessibleInterface* child(int index) const override {
        // Out-of-range indexes give null; the registry is handed a way to make the item for that
        // index.
        if (index < 0 || index >= childCount()) return nullptr;
        return blocks_.item(index, [&] { return new AccessibleBlock(map(), index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return blocks_.indexOf(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Coordinates arrive as global screen positions; blockRect works in widget coordinates.
        const QPoint local = map()->mapFromGlobal(QPoint(x, y));
        const auto& laid = map()->blocks();
        // The deepest block there: children come after their parents.
        for (int i = static_cast<int>(laid.size()) - 1; i >= 0; --i)
            if (map()->blockRect(laid[static_cast<std::size_t>(i)]).contains(local))
                return child(i);
        return nullptr;
    }

private:
    PlanMap* map() const { return static_cast<PlanMap*>(widget()); }

    mutable DrawnItemRegistry blocks_;
};

QAccessibleInterface* mapFactory(const QString&, QObject* object) {
    auto* map = qobject_cast<PlanMap*>(object);
    // Objects that are not a PlanMap get no interface from this factory.
    return map ? new AccessibleMap(map) : nullptr;
}

} // namespace

void installPlanMapAccessibility() {
    // The function-local static runs the install once, however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(mapFactory);
        return true;
    }();
    (void)installed;
}

} // namespace pelmora
