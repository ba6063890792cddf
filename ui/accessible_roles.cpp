/*
 * Gives a widget a screen-reader role that its class lacks. setAccessibleRole stores the role as a
 * dynamic property, and on first use installs a factory that Qt's accessibility asks for each
 * object's interface. A widget carrying the property gets a RoleInterface; for others the factory
 * returns null, leaving the choice to Qt. RoleInterface reports the Button or Link role and falls
 * back to the button's or label's own text when no name is set. It also adds a press action that
 * invokes the widget's click or activate slot.
 */
#include "ui/accessible_roles.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace pelmora {

namespace {

constexpr const char* kRoleProperty = "pelmoraAccessibleRole";

QAccessible::Role qtRole(AccessibleRole role) {
    return role == AccessibleRole::Link ? QAccessible::Link : QAccessible::Button;
}

class RoleInterface final : public QAccessibleWidget {
public:
    RoleInterface(QWidget* widget, AccessibleRole role) : QAccessibleWidget(widget, qtRole(role)) {}

    // Only the name is replaced, and only while no accessible name was set. The mnemonic ampersand
    // is removed, so "&Open" reads as "Open".
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name || !widget()->accessibleName().isEmpty())
            return QAccessibleWidget::text(kind);
        // A control is called what it says.
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget()))
            return QString(button->text()).remove(QLatin1Char('&'));
        if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override {
        if (name != pressAction()) return QAccessibleWidget::doAction(name);
        // The slot is invoked by name, so a widget that is not a button must declare an activate
        // slot for the action to do anything.
        QMetaObject::invokeMethod(widget(),
                                  qobject_cast<QAbstractButton*>(widget()) ? "click" : "activate");
    }
};

QAccessibleInterface* roleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    return role.isValid() ? new RoleInterface(widget, AccessibleRole(role.toInt())) : nullptr;
}

} // namespace

void setAccessibleRole(QWidget* widget, AccessibleRole role) {
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(kRoleProperty, int(role));
    // An interface made before (an accessibility event while the widget was being set up)
    // would keep its class's role: the next one asked for is made anew.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        made && !dynamic_cast<RoleInterface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace pelmora
