#pragma once
// The address plan at start-up: plans a crash or a kill left in the recovery folder are
// offered back, then the plan files named on the command line are opened.

#include <QStringList>

namespace pelmora {

class MainWindow;

// arguments as the program got them, its own name first.
void openPlansAtStart(MainWindow& main, const QStringList& arguments);

} // namespace pelmora
