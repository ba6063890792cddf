/*
 * Builds Qt's own save dialog with its file list sized to its columns, and answers the two Dialogs
 * questions: saveFileName through makeSaveDialog, askText through QInputDialog.
 */
#include "platform/dialogs.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

namespace pelmora {

namespace {

// Each column of the file list as wide as its widest entry and its heading, and the dialog
// wide enough for them within the screen: Qt's default width cuts the date column short.
void showColumnsWhole(QFileDialog* dialog) {
    // Found by Qt's internal object name, which only the non-native dialog has; if either is
    // missing, Qt's own sizing stays.
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (!view || !model) return;
    // Refits after each folder loads; the dialog only grows, by what the columns lack, capped at
    // the screen width less 40. With a 600-wide dialog, a 500-wide viewport and 620 wanted, it
    // becomes 720.
    const auto fit = [dialog, view] {
        int wanted = view->verticalScrollBar()->sizeHint().width();
        for (int column = 0; column < view->header()->count(); ++column) {
            if (view->isColumnHidden(column)) continue;
            view->resizeColumnToContents(column);
            wanted += view->header()->sectionSize(column);
        }
        const int missing = wanted - view->viewport()->width();
        if (missing <= 0) return;
        const int room = dialog->screen()->availableGeometry().width() - 40;
        dialog->resize(std::min(dialog->width() + missing, room), dialog->height());
    };
    // With view as context, the connection ends when the view is destroyed.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, fit);
}

} // namespace

std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const QString& caption,
                                            const QString& suggestedPath, const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent, caption, suggestedPath, filter);
    // A native dialog has no treeView for showColumnsWhole to find.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setViewMode(QFileDialog::Detail);
    showColumnsWhole(dialog.get());
    return dialog;
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption,
                                const QString& suggestedPath, const QString& filter) {
    const std::unique_ptr<QFileDialog> dialog =
        makeSaveDialog(parent, caption, suggestedPath, filter);
    if (dialog->exec() != QDialog::Accepted) return {};
    // Empty on cancel, and also if no file was selected.
    return dialog->selectedFiles().value(0);
}

std::optional<QString> QtDialogs::askText(QWidget* parent, const QString& caption,
                                          const QString& label) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, caption, label, QLineEdit::Normal, {}, &accepted);
    // The flag, not the text, tells a cancel apart from an accepted empty line.
    return accepted ? std::optional<QString>(text) : std::nullopt;
}

} // namespace pelmora
