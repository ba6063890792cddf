#pragma once
// The few questions the program asks with a dialog of its own: a file to save to, and a line
// of text. Tests answer them without a window.

#include <QString>

#include <memory>
#include <optional>

class QFileDialog;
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

// The save dialog the program shows: Qt's own, which speaks the Chinese of Qt's translation
// whatever the desktop's theme and language (a GTK dialog follows GTK's language), with its
// columns shown whole.
std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const QString& caption,
                                            const QString& suggestedPath, const QString& filter);

class QtDialogs final : public Dialogs {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    std::optional<QString> askText(QWidget* parent, const QString& caption,
                                   const QString& label) override;
};

} // namespace pelmora
