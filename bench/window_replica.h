#pragma once
// A window rebuilt from plain Qt widgets: the same kinds of widget in the same places, with the
// same texts, caption weights, menus and size, and none of the program's own code. How soon such
// a replica is painted is the floor for how soon the program's window can be: what Qt itself
// needs to lay out, shape and draw these widgets and glyphs.
//
// The description is text, one line a menu, menu item or widget, its fields separated by tabs
// and its texts percent-encoded, so that one process can describe the window and a fresh one can
// rebuild it without building the original.

#include <QMainWindow>

#include <memory>

class QIODevice;

namespace replica {

void describeWindow(const QMainWindow& window, QIODevice& out);

// Null when the description can't be read.
std::unique_ptr<QMainWindow> buildReplica(QIODevice& in);

} // namespace replica
