#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout) as a request to quit: the event loop ends as the menu's
// 退出 would end it, so work in progress stops cleanly (an export is cancelled, leaving the
// earlier file) instead of the process dying on the spot. Nothing on Windows, which sends
// none of them.

#include <functional>

namespace pelmora {

// quit runs on the window thread, once per signal received.
void quitOnSignals(std::function<void()> quit);

} // namespace pelmora
