#pragma once
// What a screen reader is told a control is, where its class says something else: an option
// button that opens a window acts as a button, and a label that opens a page is a link.

class QWidget;

namespace pelmora {

enum class AccessibleRole { Button, Link };

// The widget is announced in this role, with the press action, which runs the widget's slot
// click() (a button's) or activate() (a link's).
void setAccessibleRole(QWidget* widget, AccessibleRole role);

} // namespace pelmora
