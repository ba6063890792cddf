/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call of quit on the event loop. The handler only writes
 * a byte to a pipe, and a QSocketNotifier on the pipe's read end runs quit on the window thread.
 * On Windows, quitOnSignals does nothing.
 */
#include "platform/quit_signals.h"

#include <QSocketNotifier>

#include <cerrno>

#ifndef Q_OS_WIN
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace pelmora {

#ifndef Q_OS_WIN

namespace {

int signalPipe[2] = {-1, -1};

// All a signal handler may safely do: tell the event loop through the pipe.
extern "C" void onQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void quitOnSignals(std::function<void()> quit) {
    // A second call, or a failed pipe, returns without installing anything. Non-blocking ends mean
    // the handler never waits on a full pipe.
    if (signalPipe[0] >= 0 || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [quit = std::move(quit)] {
        char bytes[16];
        // Reads until the pipe is empty, so the notifier does not fire again for bytes already
        // seen.
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        quit();
    });
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by a signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

#else

void quitOnSignals(std::function<void()>) {}

#endif

} // namespace pelmora
