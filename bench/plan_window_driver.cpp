// The address plan window with a plan of 100,000 leaves: how soon it is painted after the file
// is opened, beside the same window opened empty; how long a map frame takes at several
// zooms; how long a split, a join and their undo take, the tree and map brought up to date
// included; and the memory the process holds.
//
//   plan_window_driver [LEAVES]     LEAVES defaults to 100000
//
// The same start seen from the process's launch is plan_start_driver's.
//
// Times in milliseconds, medians of seven runs; memory in MB (VmRSS, VmHWM). Runs offscreen
// unless QT_QPA_PLATFORM names a platform.
#include "bench/launch_clock.h"
#include "bench/big_plan.h"
#include "bench/process_memory.h"
#include "core/plan_edits.h"
#include "core/plan_file.h"
#include "platform/first_paint.h"
#include "tests/support/test_doubles.h"
#include "ui/address_plan_window.h"
#include "ui/plan_document.h"
#include "ui/plan_map.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pelmora;

namespace {

struct Opened {
    double painted = -1; // the window's first paint
    double shown = -1;   // the plan read and in the window
};

// From making the window to its first paint, and to the plan shown, opening path when one is
// given.
Opened firstPaint(const Services& services, const QString& path) {
    QElapsedTimer clock;
    clock.start();
    AddressPlanWindow window(services);
    if (!path.isEmpty()) window.openFile(path);
    window.show();
    Opened opened;
    QEventLoop loop;
    const auto readIn = [&] {
        if (opened.painted < 0 || window.isLoading()) return;
        opened.shown = clock.nsecsElapsed() / 1e6;
        loop.quit();
    };
    QObject::connect(&window, &AddressPlanWindow::loaded, &loop, readIn);
    afterFirstPaint(&window, [&] {
        opened.painted = clock.nsecsElapsed() / 1e6;
        readIn();
    });
    loop.exec();
    return opened;
}

// Until the file being read is in the window.
void waitForPlan(AddressPlanWindow& window) {
    while (window.isLoading())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

template <typename F> double timed(F&& run) {
    QElapsedTimer clock;
    clock.start();
    run();
    QApplication::processEvents();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    doubles::preferOffscreen();
    QApplication app(argc, argv);
    const int leaves = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    qputenv("XDG_STATE_HOME", dir.path().toLocal8Bit());
    const QString path = dir.filePath(QStringLiteral("big.pelplan"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(writePlan(bigPlan(leaves))));
    }
    doubles::QuietServices quiet;
    const Services services = quiet.services();

    std::vector<double> empty, full, shown;
    for (int run = 0; run < 7; ++run) {
        empty.push_back(firstPaint(services, {}).painted);
        const Opened opened = firstPaint(services, path);
        full.push_back(opened.painted);
        shown.push_back(opened.shown);
    }
    std::printf("first paint, empty window      %8.1f ms\n", median(empty));
    std::printf("first paint, %6d leaves      %8.1f ms  (%.2fx the empty window)\n", leaves,
                median(full), median(full) / median(empty));
    std::printf("plan shown, %6d leaves       %8.1f ms\n", leaves, median(shown));

    AddressPlanWindow window(services);
    window.openFile(path);
    window.resize(1000, 680);
    window.show();
    waitForPlan(window);
    QApplication::processEvents();
    const Memory opened = memoryOf(QStringLiteral("self"));
    auto* map = window.findChild<PlanMap*>();
    const IpPrefix root = std::get<IpPrefix>(parseIpPrefix("10.0.0.0/8"));
    map->zoomTo(root);
    for (int zoom = 0; zoom <= 24; zoom += 8) {
        std::vector<double> frames;
        for (int run = 0; run < 7; ++run)
            frames.push_back(timed([&] { map->grab(); }));
        std::printf("map frame at zoom 2^%-2d         %8.2f ms\n", zoom, median(frames));
        for (int step = 0; step < 8; ++step)
            map->zoomIn();
    }

    PlanDocument& document = window.document();
    const IpPrefix leaf = std::get<IpPrefix>(parseIpPrefix("10.1.0.0/25"));
    window.select(leaf);
    std::vector<double> split, join, undo, redo;
    for (int run = 0; run < 7; ++run) {
        split.push_back(timed([&] {
            document.record(splitNode(document.planForEdit(), leaf, 28), QStringLiteral("split"));
        }));
        join.push_back(timed([&] {
            document.record(joinNode(document.planForEdit(), leaf, false), QStringLiteral("join"));
        }));
        undo.push_back(timed([&] { document.undoStack().undo(); }));
        redo.push_back(timed([&] { document.undoStack().redo(); }));
    }
    std::printf("split                          %8.2f ms\n", median(split));
    std::printf("join                           %8.2f ms\n", median(join));
    std::printf("undo                           %8.2f ms\n", median(undo));
    std::printf("redo                           %8.2f ms\n", median(redo));
    // Saving, as before on the window thread, and through the window, which writes off it:
    // the whole save, and the longest the window went without running its timer.
    const QString saved = dir.filePath(QStringLiteral("saved.pelplan"));
    std::vector<double> onThread, whole, pause, copying;
    for (int run = 0; run < 7; ++run) {
        onThread.push_back(timed([&] { document.saveTo(saved); }));
        copying.push_back(timed([&] { const Plan copy = document.plan(); }));
        double longest = 0;
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        tick.start(1);
        QApplication::processEvents();
        sinceTick.start();
        quiet.planDialogs.fileNames = {saved};
        whole.push_back(
            timed([&] { window.findChild<QAction*>(QStringLiteral("planSaveAs"))->trigger(); }));
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        pause.push_back(longest);
    }
    std::printf("save on the window thread      %8.1f ms  (the window held as long)\n",
                median(onThread));
    std::printf("save through the window        %8.1f ms, longest pause %.1f ms (copying the "
                "plan %.1f ms)\n",
                median(whole), median(pause), median(copying));
    const Memory settled = memoryOf(QStringLiteral("self"));
    std::printf("memory opened %.0f MB, after the edits %.0f MB, peak %.0f MB\n", opened.rss,
                settled.rss, settled.peak);
    document.replace({}, {}, true);
    return 0;
}
