/*
 * Names each unnamed text box and line list of a window for screen readers. nameControlsByCaptions
 * walks every descendant widget and keeps line edits and widgets that implement AccessibleLines.
 * For each, captionBeside looks among its visible sibling labels and radio buttons: first for the
 * rightmost one on its left in the same row, else for the lowest one above it. Controls with
 * neither are gathered per parent and named from the parent's group-box title or the window title.
 * When a parent holds more than one, they are numbered in reading order.
 */
#include "ui/accessible_names.h"

#include "ui/accessible_lines.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace pelmora {

namespace {

// Trims, then drops trailing marks one at a time, so "名称: " and "IP地址：" give the bare caption. A
// caption made only of such marks comes out empty, which captionBeside treats as no caption.
QString withoutClosingMarks(QString caption) {
    caption = caption.trimmed();
    while (!caption.isEmpty() && QStringLiteral("：:!！").contains(caption.back()))
        caption.chop(1);
    return caption.trimmed();
}

// Counts as one row only when the vertical overlap is more than a single shared pixel row, since
// QRect bottom() is the last pixel inside.
bool sameRow(const QRect& a, const QRect& b) {
    return a.top() < b.bottom() && a.bottom() > b.top();
}

bool sameColumn(const QRect& a, const QRect& b) {
    return a.left() < b.right() && a.right() > b.left();
}

// What a label or an option button says; other widgets are no captions.
QString captionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* option = qobject_cast<const QRadioButton*>(widget)) return option->text();
    return {};
}

// The caption of the label on the box's left (a label may run a little under the box), or
// else right above it (within two box heights).
std::optional<QString> captionBeside(const QWidget* box) {
    const QRect place = box->geometry();
    const QWidget *left = nullptr, *above = nullptr;
    for (const QWidget* label :
         box->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->isHidden() || withoutClosingMarks(captionOf(label)).isEmpty()) continue;
        const QRect at = label->geometry();
        if (at.center().x() < place.left() && sameRow(at, place) &&
            (!left || at.right() > left->geometry().right()))
            left = label;
        if (at.bottom() < place.top() && place.top() - at.bottom() <= 2 * place.height() &&
            sameColumn(at, place) && (!above || at.bottom() > above->geometry().bottom()))
            above = label;
    }
    if (const QWidget* label = left ? left : above) return withoutClosingMarks(captionOf(label));
    return std::nullopt;
}

// Only line edits and AccessibleLines lists are named here; every other widget is left as it is.
bool isNamedControl(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || dynamic_cast<const AccessibleLines*>(widget);
}

} // namespace

void nameControlsByCaptions(QWidget* window) {
    // Boxes without a caption of their own, by frame, counted from the left.
    std::map<QWidget*, std::vector<QWidget*>> uncaptioned;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!isNamedControl(widget) || !widget->accessibleName().isEmpty()) continue;
        if (const auto caption = captionBeside(widget))
            widget->setAccessibleName(*caption);
        else
            uncaptioned[widget->parentWidget()].push_back(widget);
    }
    for (auto& [frame, boxes] : uncaptioned) {
        const auto* group = qobject_cast<const QGroupBox*>(frame);
        const QString caption =
            withoutClosingMarks(group ? group->title() : frame->window()->windowTitle());
        // Reading order is top to bottom, then left to right. Two boxes at y 10, x 40 and x 200
        // become "caption 1" and "caption 2".
        std::sort(boxes.begin(), boxes.end(), [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        if (boxes.size() == 1) {
            boxes.front()->setAccessibleName(caption);
            continue;
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setAccessibleName(QStringLiteral("%1 %2").arg(caption).arg(i + 1));
    }
}

} // namespace pelmora
