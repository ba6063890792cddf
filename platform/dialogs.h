#pragma once
// The few questions the program asks with a dialog of its own: a file to save to, and a line
// of text. Tests answer them without a window.

#include <QString>

#include <optional>

class QWidget;

namespace pelmora {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty name when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& caption,
                                 const QString& suggestedPath, const QString& filter) = 0;
    virtual std::optional<QString> askText(QWidget* parent, const QString& caption,
                                           const QString& label) = 0;
};

class QtDialogs final : public Dialogs {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    std::optional<QString> askText(QWidget* parent, const QString& caption,
                                   const QString& label) override;
};

} // namespace pelmora
