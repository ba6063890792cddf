#pragma once
// What an accessible item has in common when its owner widget draws it (a line of a list, a
// block of the map): no object or children of its own, the owner's window and interface as its
// place, and a registry so that each item is made once and Qt hands out the same interface.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace pelmora {

class AccessibleDrawnItem : public QAccessibleInterface {
public:
    AccessibleDrawnItem(QWidget* owner, int index) : owner_(owner), index_(index) {}

    int index() const { return index_; }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return owner_ ? QAccessible::queryAccessibleInterface(owner_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }

protected:
    QWidget* owner() const { return owner_; }
    // In global coordinates, as assistive technology wants; local is in the owner's.
    QRect onScreen(const QRect& local) const {
        return {owner_->mapToGlobal(local.topLeft()), local.size()};
    }

private:
    QPointer<QWidget> owner_;
    int index_;
};

// The items made so far, by index. Qt owns a registered interface; this keeps its id and lets
// the owner's interface delete them all when the items change or the owner goes.
class DrawnItemRegistry {
public:
    DrawnItemRegistry() = default;
    DrawnItemRegistry(const DrawnItemRegistry&) = delete;
    DrawnItemRegistry& operator=(const DrawnItemRegistry&) = delete;
    ~DrawnItemRegistry() { forget(); }

    template <typename Make> QAccessibleInterface* item(int index, Make make) {
        if (const auto it = ids_.constFind(index); it != ids_.cend())
            return QAccessible::accessibleInterface(it.value());
        QAccessibleInterface* made = make();
        ids_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    // The index of an item made here, or -1.
    int indexOf(const QAccessibleInterface* item) const {
        for (auto it = ids_.cbegin(); it != ids_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == item) return it.key();
        return -1;
    }
    void forget() {
        for (const QAccessible::Id id : std::as_const(ids_))
            QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

private:
    QHash<int, QAccessible::Id> ids_;
};

} // namespace pelmora
