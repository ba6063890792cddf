#include "ui/plan_map_accessible.h"

#include "ui/plan_map.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

namespace pelmora {

namespace {

// One block in view. It reads the map each time; when the map is laid out anew the index may
// name another block or none, as a list's rows do when it scrolls.
class AccessibleBlock final : public QAccessibleInterface {
public:
    AccessibleBlock(PlanMap* map, int index) : map_(map), index_(index) {}

    bool isValid() const override {
        return map_ && index_ < static_cast<int>(map_->blocks().size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return map_ ? map_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return map_ ? QAccessible::queryAccessibleInterface(map_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return map_->blockText(block());
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = map_->blockRect(block());
        return {map_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.readOnly = true;
        state.selectable = true;
        const auto selected = map_->selectedNode();
        state.selected = selected && *selected == block().prefix;
        return state;
    }

private:
    const MapBlock& block() const { return map_->blocks()[static_cast<std::size_t>(index_)]; }

    QPointer<PlanMap> map_;
    int index_;
};

class AccessibleMap final : public QAccessibleWidget {
public:
    explicit AccessibleMap(PlanMap* map) : QAccessibleWidget(map, QAccessible::List) {}
    ~AccessibleMap() override {
        for (const QAccessible::Id id : std::as_const(blocks_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(map()->blocks().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (const auto it = blocks_.constFind(index); it != blocks_.cend())
            return QAccessible::accessibleInterface(it.value());
        auto* made = new AccessibleBlock(map(), index);
        blocks_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = blocks_.cbegin(); it != blocks_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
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

    mutable QHash<int, QAccessible::Id> blocks_;
};

QAccessibleInterface* mapFactory(const QString&, QObject* object) {
    auto* map = qobject_cast<PlanMap*>(object);
    return map ? new AccessibleMap(map) : nullptr;
}

} // namespace

void installPlanMapAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(mapFactory);
        return true;
    }();
    (void)installed;
}

} // namespace pelmora
