/*
 * Presents any widget that also implements AccessibleLines to assistive technology as a one-column
 * table. Its children are only the lines in sight. Each line is an AccessibleLine that asks the
 * widget for its text, rectangle and state on every query, so it stays correct while the list
 * scrolls. installAccessibleLineLists registers a factory once, and that factory wraps each such
 * widget in an AccessibleLineList. Line interfaces are created on demand, cached by line number in
 * a DrawnItemRegistry, and forgotten when a table model change reaches modelChange. The owner
 * widget calls announceCurrentLine after its current line moves, and announceLinesReplaced after
 * its lines are replaced, which raises that model change.
 */
#include "ui/accessible_line_list.h"

#include "ui/accessible_drawn_item.h"
#include "ui/accessible_lines.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace pelmora {

namespace {

// The dynamic_cast yields null for a widget that is not an AccessibleLines. The factory relies on
// that null; the other callers assume the widget is one.
AccessibleLines* sourceOf(const QWidget* widget) {
    return dynamic_cast<AccessibleLines*>(const_cast<QWidget*>(widget));
}

bool inSight(const AccessibleLines& source, int line) {
    const int first = source.firstVisibleLine();
    return line >= first && line < first + source.visibleLineCount() && line < source.lineCount();
}

// One line. It reads its text from the list each time, so it stays right while the list
// scrolls; a new list makes new lines.
class AccessibleLine final : public AccessibleDrawnItem {
public:
    using AccessibleDrawnItem::AccessibleDrawnItem;

    // The item becomes invalid when the owner widget is gone, because the QPointer reads null. It
    // is also invalid when the list has shrunk below this line's number.
    bool isValid() const override { return owner() && index() < sourceOf(owner())->lineCount(); }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return sourceOf(owner())->lineText(index());
        if (t == QAccessible::Description) return sourceOf(owner())->lineDescription(index());
        return {};
    }
    QRect rect() const override {
        return isValid() ? onScreen(sourceOf(owner())->lineRect(index())) : QRect();
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const AccessibleLines& source = *sourceOf(owner());
        state.readOnly = true;
        state.selectable = true;
        state.focusable = true;
        state.selected = source.isLineSelected(index());
        // Focused requires both that the list has keyboard focus and that this line is the current
        // one.
        state.focused = owner()->hasFocus() && source.currentLine() == index();
        state.offscreen = !inSight(source, index());
        return state;
    }
};

class AccessibleLineList final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleLineList(QWidget* list) : QAccessibleWidget(list, QAccessible::List) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // This counts the lines from the first visible one to the end, capped by the visible count and
    // floored at 0. With lineCount 12, first 10 and visible 5, clamp(2, 0, 5) gives 2 children.
    int childCount() const override {
        const AccessibleLines& s = source();
        return std::clamp(s.lineCount() - s.firstVisibleLine(), 0, s.visibleLineCount());
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Child index i is line first + i. After a scroll the same index names a different line,
        // while each line keeps its own interface.
        return lineInterface(source().firstVisibleLine() + index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The registry maps the interface back to its line number, which is then made relative to
        // the first visible line. The result is -1 for an interface not made here or for a line
        // scrolled out of sight.
        const int line = lines_.indexOf(child);
        const int index = line - source().firstVisibleLine();
        return line >= 0 && index >= 0 && index < childCount() ? index : -1;
    }
    // The current line, while the list has the focus: what a reader speaks on a Focus event.
    QAccessibleInterface* focusChild() const override {
        const AccessibleLines& s = source();
        return widget()->hasFocus() && inSight(s, s.currentLine()) ? lineInterface(s.currentLine())
                                                                   : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Assistive technology passes global coordinates, but lineRect is in the widget's
        // coordinates, so the point is mapped before the visible lines are tested.
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < childCount(); ++index) {
            const int line = source().firstVisibleLine() + index;
            if (source().lineRect(line).contains(local)) return lineInterface(line);
        }
        return nullptr;
    }

    // One column; a row for every line, in sight or not.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int columnCount() const override { return 1; }
    // Rows count every line. cellAt and selectedRows, by contrast, return only lines in sight, so
    // no interface is made for an off-screen row.
    int rowCount() const override { return source().lineCount(); }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return column == 0 && inSight(source(), row) ? lineInterface(row) : nullptr;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override { return selectedRowCount(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return source().selectedLineCount(); }
    // Of the selected lines, those in sight: a selection may hold millions.
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows())
            cells.append(lineInterface(row));
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (int index = 0; index < childCount(); ++index) {
            const int line = source().firstVisibleLine() + index;
            if (source().isLineSelected(line)) rows.append(line);
        }
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return source().isLineSelected(row); }
    // Selecting a row moves the current line rather than adding to a selection. Rows outside
    // 0..lineCount-1 return false.
    bool selectRow(int row) override {
        if (row < 0 || row >= source().lineCount()) return false;
        source().setCurrentLine(row);
        return true;
    }
    bool selectColumn(int) override { return false; }
    // Unselecting is refused, so a selection changes only through selectRow.
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Forgetting deletes every cached line interface. After new lines arrive, a line number
    // therefore cannot return an interface made for the old lines.
    void modelChange(QAccessibleTableModelChangeEvent*) override { lines_.forget(); }

private:
    AccessibleLines& source() const { return *sourceOf(widget()); }

    QAccessibleInterface* lineInterface(int line) const {
        // Each line number gets one interface, registered with Qt so that later queries hand out
        // the same one.
        return lines_.item(line, [&] { return new AccessibleLine(widget(), line); });
    }

    // The field is mutable because lines are made and cached from const queries such as child()
    // and cellAt().
    mutable DrawnItemRegistry lines_;
};

QAccessibleInterface* lineListFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Returning nullptr for any other object leaves that object to Qt's other factories.
    return widget && sourceOf(widget) ? new AccessibleLineList(widget) : nullptr;
}

} // namespace

void installAccessibleLineLists() {
    // The static local is initialised once, so repeated calls install the factory only the first
    // time.
    static const bool installed = [] {
        QAccessible::installFactory(lineListFactory);
        return true;
    }();
    (void)installed;
}

void announceCurrentLine(QWidget* list) {
    // When no assistive technology is listening, no events are built.
    if (!QAccessible::isActive()) return;
    const AccessibleLines& source = *sourceOf(list);
    const int line = source.currentLine();
    // A current line out of sight has no child index within childCount, so nothing is announced
    // for it.
    if (!inSight(source, line)) return;
    // The child index is relative to the first visible line. With the current line at 42 and the
    // first visible at 40, the events carry child 2.
    const int index = line - source.firstVisibleLine();
    QAccessibleEvent selection(list, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
    // A Focus event is added only while the list has focus, matching what focusChild reports.
    if (list->hasFocus()) {
        QAccessibleEvent focus(list, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

void announceLinesReplaced(QWidget* list) {
    if (!QAccessible::isActive()) return;
    QAccessibleTableModelChangeEvent reset(list, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}

} // namespace pelmora
