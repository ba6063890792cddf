#pragma once
// Every message the program shows goes through this interface, so tests can read the text,
// icon and title and give the answer.

#include <QString>

class QFont;
class QWidget;

namespace pelmora {

enum class MessageIcon { None, Warning, Information };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

inline const QString kApplicationTitle = QStringLiteral("Pelmora");

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal. An empty title shows the application's title.
    virtual MessageAnswer show(QWidget* parent, const QString& text, MessageIcon icon,
                               MessageButtons buttons, const QString& title) = 0;

    void warn(QWidget* parent, const QString& text, const QString& title) {
        show(parent, text, MessageIcon::Warning, MessageButtons::Ok, title);
    }
    void inform(QWidget* parent, const QString& text, const QString& title) {
        show(parent, text, MessageIcon::Information, MessageButtons::Ok, title);
    }
    bool ask(QWidget* parent, const QString& text) {
        return show(parent, text, MessageIcon::None, MessageButtons::YesNo, {}) ==
               MessageAnswer::Yes;
    }
};

// The width a window needs for a desktop to draw its whole title beside its icon and buttons.
int titleBarWidth(const QString& title, const QFont& font);

// The real thing: a modal QMessageBox, never narrower than its title.
class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(QWidget* parent, const QString& text, MessageIcon icon,
                       MessageButtons buttons, const QString& title) override;
};

} // namespace pelmora
