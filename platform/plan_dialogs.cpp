/*
 * Implements QtPlanDialogs with Qt dialogs: file names through QFileDialog's static calls, a
 * three-way question about unsaved changes, a form of labelled text fields, and a colour picker.
 * Each call is modal; a cancel gives an empty name, Cancel or nullopt.
 */
#include "platform/plan_dialogs.h"

#include "platform/message_box.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora {

QString QtPlanDialogs::openFileName(QWidget* parent, const QString& caption,
                                    const QString& filter) {
    // No start folder is passed, so Qt chooses where the dialog opens.
    return QFileDialog::getOpenFileName(parent, caption, {}, filter);
}

QString QtPlanDialogs::saveFileName(QWidget* parent, const QString& caption,
                                    const QString& suggestedPath, const QString& filter) {
    // Unlike makeSaveDialog, the static call may show the desktop's native dialog.
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

UnsavedAnswer QtPlanDialogs::askUnsaved(QWidget* parent, const QString& text) {
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(kApplicationTitle);
    box.setIcon(QMessageBox::Warning);
    box.setText(text);
    QPushButton* save = box.addButton(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("不保存(&N)"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // Enter saves; Escape clicks Cancel.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    // Any other outcome, including no button clicked, counts as Cancel.
    if (box.clickedButton() == save) return UnsavedAnswer::Save;
    if (box.clickedButton() == discard) return UnsavedAnswer::Discard;
    return UnsavedAnswer::Cancel;
}

std::optional<QStringList> QtPlanDialogs::askForm(QWidget* parent, const QString& caption,
                                                  const QList<FormField>& fields) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("planForm"));
    dialog.setWindowTitle(caption);
    // Neither the form nor its widgets get a parent here; the layout set on the dialog takes them,
    // so the dialog deletes them.
    auto* form = new QFormLayout;
    QList<QWidget*> boxes;
    for (const FormField& field : fields) {
        QWidget* box = nullptr;
        if (field.multiline) {
            auto* lines = new QPlainTextEdit(field.initial);
            lines->setTabChangesFocus(true); // Tab leaves the box, as in every other field
            box = lines;
        } else {
            box = new QLineEdit(field.initial);
        }
        // The label names the box for accessibility, and through setBuddy its mnemonic focuses the
        // box.
        box->setAccessibleName(field.label);
        auto* label = new QLabel(field.label);
        label->setBuddy(box);
        form->addRow(label, box);
        boxes.append(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // nullopt on Cancel or Escape; otherwise one answer per field, in the order of fields.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList answers;
    for (QWidget* box : boxes) {
        // Only QLineEdit and QPlainTextEdit are created above, so a box that is not a line edit is
        // a plain text edit.
        if (auto* line = qobject_cast<QLineEdit*>(box))
            answers.append(line->text());
        else
            answers.append(static_cast<QPlainTextEdit*>(box)->toPlainText());
    }
    return answers;
}

std::optional<QString> QtPlanDialogs::askColour(QWidget* parent, const QString& initial) {
    // A cancel gives an invalid colour, hence nullopt; a chosen colour comes back in name()'s
    // "#rrggbb" form.
    const QColor colour = QColorDialog::getColor(QColor(initial), parent);
    if (!colour.isValid()) return std::nullopt;
    return colour.name();
}

} // namespace pelmora
