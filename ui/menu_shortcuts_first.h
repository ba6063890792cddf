#pragma once
// A window's menu shortcuts take precedence over the focused control's own use of the same
// keys. Under X11's key bindings a line edit claims Ctrl+E ("end of line") through
// ShortcutOverride, which would leave 退出 dead whenever a box has the focus; the same holds
// for any shortcut a control or a platform may claim.

#include <QList>
#include <QObject>

class QAction;
class QWidget;

namespace pelmora {

class MenuShortcutsFirst : public QObject {
public:
    // Watches the application's events for as long as window lives.
    MenuShortcutsFirst(QWidget* window, QList<QAction*> actions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QList<QAction*> actions_;
};

} // namespace pelmora
