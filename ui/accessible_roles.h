#pragma once
// What a screen reader is told a control is, where its class says something else: an option
// button that opens a window acts as a button, a label that opens a page is a link, and a
// plain top-level widget is a window (not a "filler").

class QWidget;

namespace pelmora {

enum class AccessibleRole { Button, Link, Window };

// The widget is announced in this role. A button or link gets the press action, which runs
// the widget's slot click() (a button's) or activate() (a link's).
void setAccessibleRole(QWidget* widget, AccessibleRole role);

} // namespace pelmora
