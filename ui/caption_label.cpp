/*
 * Makes a label in the control's parent as its buddy, and names the control from the same caption.
 */
#include "ui/caption_label.h"

#include <QLabel>

namespace pelmora {

QLabel* captionFor(QWidget* control, const QString& caption) {
    auto* label = new QLabel(caption + QStringLiteral("："), control->parentWidget());
    label->setBuddy(control);
    control->setAccessibleName(caption);
    return label;
}

} // namespace pelmora
