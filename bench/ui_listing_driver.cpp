// The largest plan through the real main window, offscreen: time from the Yes of the
// question to the complete 2^22-line list on screen, beside a repaint of the same list (its
// floor: drawing the lines in sight); the longest gap between two handled window events; and
// the process's peak memory beside the window's own before the plan.
//
//   ui_listing_driver           the figures, one a line
//   ui_listing_driver --table   the same, as rows of the speed table
#include "bench/process_memory.h"
#include "tests/support/test_doubles.h"
#include "ui/main_window.h"
#include "ui/planner.h"
#include "ui/subnet_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

using namespace pelmora;

namespace {

// Answers Yes, and notes when.
class AnswerYes final : public doubles::ScriptedMessageBoxes {
public:
    AnswerYes() { otherwise = MessageAnswer::Yes; }
    MessageAnswer show(QWidget* parent, const QString& text, MessageIcon icon,
                       MessageButtons buttons, const QString& title) override {
        answeredAt = clock.nsecsElapsed();
        return ScriptedMessageBoxes::show(parent, text, icon, buttons, title);
    }
    QElapsedTimer clock;
    qint64 answeredAt = 0;
};

} // namespace

int main(int argc, char** argv) {
    doubles::preferOffscreen();
    QApplication app(argc, argv);
    AnswerYes messages;
    doubles::QuietServices quiet;
    MainWindow window(quiet.services(&messages));
    window.show();
    app.processEvents();

    const auto& c = window.plannerControls();
    c.firstOctet->setText(QStringLiteral("10"));
    c.secondOctet->setText(QStringLiteral("0"));
    c.thirdOctet->setText(QStringLiteral("0"));
    c.count->setText(QStringLiteral("4194304"));

    // A heartbeat: the longest time between two of its ticks is the longest the window
    // stayed deaf.
    QElapsedTimer heartbeatClock;
    qint64 lastBeat = 0, longestGap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = heartbeatClock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastBeat);
        lastBeat = now;
    });
    heartbeatClock.start();
    heartbeat.start();
    for (int i = 0; i < 20; ++i)
        app.processEvents(QEventLoop::AllEvents, 5);
    const double windowPeakMb = memoryOf(QStringLiteral("self")).peak;

    messages.clock.start();
    QTimer::singleShot(0, [&] { window.planner().calculate(); });
    qint64 shownAt = 0;
    QTimer::singleShot(1, [&] {
        c.list->viewport()->repaint(); // the list is on screen when it has been painted
        shownAt = messages.clock.nsecsElapsed();
    });
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        app.processEvents(QEventLoop::AllEvents, 5);

    QElapsedTimer repaint;
    repaint.start();
    c.list->viewport()->repaint();
    const double repaintMs = static_cast<double>(repaint.nsecsElapsed()) / 1e6;

    const int lines = c.list->lineCount();
    if (lines != 4194304) {
        std::fprintf(stderr, "the plan listed %d lines, not 4194304\n", lines);
        return 1;
    }
    const double shownMs = static_cast<double>(shownAt - messages.answeredAt) / 1e6;
    const double peakMb = memoryOf(QStringLiteral("self")).peak;
    if (argc > 1 && QByteArray(argv[1]) == "--table") {
        const char* command = "`build/bench/ui_listing_driver`";
        std::printf("| From the Yes of the question to the complete 2^22-line list on screen | "
                    "%.2f ms | a repaint of the same list: %.2f ms | %.2f× the repaint | %s |\n",
                    shownMs, repaintMs, shownMs / repaintMs, command);
        std::printf("| ... peak memory of the whole process (VmHWM) | %.1f MB | the window before "
                    "the plan: %.1f MB | +%.1f MB | %s |\n",
                    peakMb, windowPeakMb, peakMb - windowPeakMb, command);
        return 0;
    }
    std::printf("lines listed:            %d\n", lines);
    std::printf("Yes to list shown:       %.2f ms\n", shownMs);
    std::printf("a repaint of the list:   %.2f ms\n", repaintMs);
    std::printf("longest event gap:       %.2f ms\n", static_cast<double>(longestGap) / 1e6);
    std::printf("peak memory (VmHWM):     %.1f MB (the window before the plan: %.1f MB)\n", peakMb,
                windowPeakMb);
    return 0;
}
