#pragma once
// The online version check: the published version code against this program's own.

#include <functional>

class QWidget;

namespace pelmora {

struct Services;

enum class CheckForm {
    Quiet,     // at start-up: speaks only when another version is out
    Reporting, // on request: reports every outcome, with a busy cursor meanwhile
};

// Runs one check in the background from the window `from`: the new-version prompt when the
// codes differ, centred on the main window; the reporting form's messages over `from` while
// it is shown, else over the main window. done runs at the end, unless `from` was closed
// for good before the answer came.
void checkVersion(QWidget* from, CheckForm form, const Services& services,
                  std::function<void()> done = {});

// The quiet check of the main window, started once the window has been painted, so the
// window never waits for the network.
void startQuietVersionCheck(QWidget* mainWindow, const Services& services);

} // namespace pelmora
