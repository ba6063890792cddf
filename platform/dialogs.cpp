#include "platform/dialogs.h"

#include <QFileDialog>
#include <QInputDialog>

namespace pelmora {

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption,
                                const QString& suggestedPath, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

std::optional<QString> QtDialogs::askText(QWidget* parent, const QString& caption,
                                          const QString& label) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, caption, label, QLineEdit::Normal, {}, &accepted);
    return accepted ? std::optional<QString>(text) : std::nullopt;
}

} // namespace pelmora
