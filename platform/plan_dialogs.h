#pragma once
// The questions the address plan window asks with a dialog: files to open and save, whether
// to save unsaved work, and short forms of labelled fields. Tests answer them without a
// window.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace pelmora {

enum class UnsavedAnswer { Save, Discard, Cancel };

struct FormField {
    QString label;
    QString initial;
    bool multiline = false; // a box of several lines (a list pasted from a spreadsheet)
};

class PlanDialogs {
public:
    virtual ~PlanDialogs() = default;
    // Empty names when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption,
                                 const QString& suggestedPath, const QString& filter) = 0;
    // 保存 / 不保存 / 取消.
    virtual UnsavedAnswer askUnsaved(QWidget* parent, const QString& text) = 0;
    // The fields as typed, in order; empty when cancelled.
    virtual std::optional<QStringList> askForm(QWidget* parent, const QString& caption,
                                               const QList<FormField>& fields) = 0;
    // A colour as #rrggbb; empty when cancelled.
    virtual std::optional<QString> askColour(QWidget* parent, const QString& initial) = 0;
};

class QtPlanDialogs final : public PlanDialogs {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    UnsavedAnswer askUnsaved(QWidget* parent, const QString& text) override;
    std::optional<QStringList> askForm(QWidget* parent, const QString& caption,
                                       const QList<FormField>& fields) override;
    std::optional<QString> askColour(QWidget* parent, const QString& initial) override;
};

} // namespace pelmora
