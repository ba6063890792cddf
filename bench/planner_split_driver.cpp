// The largest split through the real network planner window, offscreen: 2001:db8::/32 into
// 4,294,967,296 subnets. Prints the time from the click to the list painted, the time to
// jump to the last line and paint it, and the process's resident memory before and after
// beside the peak, and the machine's load.
#include "line_list_view.h"
#include "network_planner.h"
#include "process_memory.h"
#include "test_doubles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

using namespace pelmora;

int main(int argc, char** argv) {
    doubles::preferOffscreen();
    QApplication app(argc, argv);
    doubles::QuietServices quiet;
    NetworkPlanner window(quiet.services());
    window.show();
    app.processEvents();
    auto* list = window.findChild<LineListView*>(QStringLiteral("splitList"));
    list->viewport()->repaint();
    const double before = memoryOf(QStringLiteral("self")).rss;

    window.findChild<QLineEdit*>(QStringLiteral("splitNetwork"))->setText("2001:db8::/32");
    window.findChild<QLineEdit*>(QStringLiteral("splitCount"))->setText("4294967296");
    QElapsedTimer clock;
    clock.start();
    window.findChild<QPushButton*>(QStringLiteral("splitRun"))->click();
    list->viewport()->repaint();
    const double shownMs = clock.nsecsElapsed() / 1e6;

    clock.restart();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(list, &end);
    list->viewport()->repaint();
    const double lastLineMs = clock.nsecsElapsed() / 1e6;
    app.processEvents();

    const Memory after = memoryOf(QStringLiteral("self"));
    std::printf("lines in the list:        %s\n",
                qPrintable(list->property("lineCount").toString()));
    std::printf("click to list painted:    %.2f ms\n", shownMs);
    std::printf("End to last line painted: %.2f ms\n", lastLineMs);
    std::printf("resident before split:    %.1f MB\n", before);
    std::printf("resident after split:     %.1f MB (%.2f x before)\n", after.rss,
                after.rss / before);
    std::printf("peak resident (VmHWM):    %.1f MB\n", after.peak);
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("machine load:             %s", load.readLine().constData());
    return quiet.messages.shown.isEmpty() && list->totalLines() == (qint64{1} << 32) ? 0 : 1;
}
