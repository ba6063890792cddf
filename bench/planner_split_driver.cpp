// The largest split through the real network planner window, offscreen: 2001:db8::/32 into
// 4,294,967,296 subnets. Prints the time from the click to the list painted and the time to
// jump to the last line and paint it, beside a repaint of the list (their floor: drawing the
// lines in sight), medians of five; and the process's resident memory before and after
// beside the peak, and the machine's load.
//
//   planner_split_driver           the figures, one a line
//   planner_split_driver --table   the same, as rows of the performance page's table
#include "bench/launch_clock.h"
#include "bench/process_memory.h"
#include "tests/support/test_doubles.h"
#include "ui/line_list_view.h"
#include "ui/network_planner.h"
#include "ui/network_planner_names.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace np = pelmora::network_planner_names;

using namespace pelmora;

namespace {

constexpr int kRuns = 5;

} // namespace

int main(int argc, char** argv) {
    doubles::preferOffscreen();
    QApplication app(argc, argv);
    const bool table = argc > 1 && QByteArray(argv[1]) == "--table";
    doubles::QuietServices quiet;
    NetworkPlanner window(quiet.services());
    window.show();
    app.processEvents();
    auto* list = window.findChild<LineListView*>(QLatin1String(np::split::list));
    list->viewport()->repaint();
    const double before = memoryOf(QStringLiteral("self")).rss;

    window.findChild<QLineEdit*>(QLatin1String(np::split::network))->setText("2001:db8::/32");
    window.findChild<QLineEdit*>(QLatin1String(np::split::count))->setText("4294967296");
    auto* run = window.findChild<QPushButton*>(QLatin1String(np::split::run));
    std::vector<double> shown, lastLine, repainted;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        run->click();
        list->viewport()->repaint();
        shown.push_back(clock.nsecsElapsed() / 1e6);

        clock.restart();
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(list, &end);
        list->viewport()->repaint();
        lastLine.push_back(clock.nsecsElapsed() / 1e6);

        // The floor: painting the lines in sight once more.
        clock.restart();
        list->viewport()->repaint();
        repainted.push_back(clock.nsecsElapsed() / 1e6);
        app.processEvents();
    }
    const double shownMs = median(shown), lastLineMs = median(lastLine),
                 repaintMs = median(repainted);

    const Memory after = memoryOf(QStringLiteral("self"));
    const bool complete = quiet.messages.shown.isEmpty() && list->totalLines() == (qint64{1} << 32);
    if (table) {
        const char* command = "`build/bench/planner_split_driver`";
        std::printf(
            "| The network planner splitting 2001:db8::/32 into 4,294,967,296 subnets: from "
            "the click to the list painted / from End to the last line painted (%s, "
            "medians of %d) | %.2f ms / %.2f ms | %.1f× / %.1f× a repaint of the list "
            "(%.2f ms) |\n",
            command, kRuns, shownMs, lastLineMs, shownMs / repaintMs, lastLineMs / repaintMs,
            repaintMs);
        std::printf("| The same: resident memory after the split against the window open and empty "
                    "before it, in the same run (%s) | %.1f MB against %.1f MB, peak %.1f MB | "
                    "%.2f× (budget 120 MB) |\n",
                    command, after.rss, before, after.peak, after.rss / before);
        return complete ? 0 : 1;
    }
    std::printf("lines in the list:        %s\n",
                qPrintable(list->property("lineCount").toString()));
    std::printf("click to list painted:    %.2f ms (median of %d)\n", shownMs, kRuns);
    std::printf("End to last line painted: %.2f ms\n", lastLineMs);
    std::printf("a repaint of the list:    %.2f ms\n", repaintMs);
    std::printf("resident before split:    %.1f MB\n", before);
    std::printf("resident after split:     %.1f MB (%.2f x before)\n", after.rss,
                after.rss / before);
    std::printf("peak resident (VmHWM):    %.1f MB\n", after.peak);
    std::printf("machine load:             %s\n", loadAverage().constData());
    return complete ? 0 : 1;
}
