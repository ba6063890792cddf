#include "ui/window_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace pelmora {

namespace {

// Marks the widgets the factory serves; others keep Qt's interfaces.
const char* const kWindowRole = "pelmoraWindowRole";

QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked once per class of the object, the most derived first: answer only then.
    if (!widget || className != QLatin1String(object->metaObject()->className()) ||
        !widget->property(kWindowRole).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void exposeAsWindow(QWidget* window) {
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    (void)installed;
    window->setProperty(kWindowRole, true);
}

void announce(QWidget* widget, const QString& text) {
    widget->setAccessibleName(text);
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace pelmora
