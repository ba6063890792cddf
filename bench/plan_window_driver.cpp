// The address plan window with a plan of 100,000 leaves: how soon it is painted after the file
// is opened, beside the same window opened empty; how long a map frame takes at several
// zooms; how long a split, a join and their undo take, the tree and map brought up to date
// included; how long a save and a CSV export hold the window; and the memory the process
// holds.
//
//   plan_window_driver [LEAVES]     LEAVES defaults to 100000
//
// The same start seen from the process's launch is plan_start_driver's.
//
// Times in milliseconds, medians of seven runs; memory in MB (VmRSS, VmHWM). Runs offscreen
// unless QT_QPA_PLATFORM names a platform.
#include "bench/big_plan.h"
#include "bench/launch_clock.h"
#include "bench/process_memory.h"
#include "core/plan_edits.h"
#include "core/plan_export.h"
#include "core/plan_file.h"
#include "platform/first_paint.h"
#include "platform/system.h"
#include "tests/support/test_doubles.h"
#include "ui/address_plan_names.h"
#include "ui/address_plan_window.h"
#include "ui/plan_document.h"
#include "ui/plan_map.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pelmora;
namespace name = pelmora::address_plan_names;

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

// How long run takes in all, and the longest the window goes meanwhile without running a
// timer of 1 ms.
struct Held {
    double whole = 0;
    double longestPause = 0;
};

template <typename F> Held heldBy(F&& run) {
    Held held;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        held.longestPause = std::max(held.longestPause, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    tick.start(1);
    QApplication::processEvents();
    sinceTick.start();
    held.whole = timed(run);
    held.longestPause = std::max(held.longestPause, sinceTick.nsecsElapsed() / 1e6);
    return held;
}

// The plan's CSV as the window wrote it before, on its own thread.
void exportOnThisThread(const Plan& plan, const QString& path) {
    writeFileAtomically(path, [&](QIODevice& device) {
        ExportWriter writer(ExportFormat::Csv, [&](std::string_view piece) {
            return device.write(piece.data(), qint64(piece.size())) == qint64(piece.size());
        });
        for (const auto& root : plan.roots())
            writer.nodes({root->prefix, root.get()}, 1);
        writer.finish();
        return true;
    });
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
        quiet.planDialogs.fileNames = {saved};
        const Held held =
            heldBy([&] { window.findChild<QAction*>(name::menu::saveAs)->trigger(); });
        whole.push_back(held.whole);
        pause.push_back(held.longestPause);
    }
    std::printf("save on the window thread      %8.1f ms  (the window held as long)\n",
                median(onThread));
    std::printf("save through the window        %8.1f ms, longest pause %.1f ms (copying the "
                "plan %.1f ms)\n",
                median(whole), median(pause), median(copying));
    // Exporting every node as CSV: as before on the window thread, and through the window.
    const QString csv = dir.filePath(QStringLiteral("plan.csv"));
    std::vector<double> exportOnThread, exportWhole, exportPause;
    for (int run = 0; run < 7; ++run) {
        exportOnThread.push_back(timed([&] { exportOnThisThread(document.plan(), csv); }));
        quiet.planDialogs.fileNames = {csv};
        const Held held =
            heldBy([&] { window.findChild<QAction*>(name::menu::exportCsv)->trigger(); });
        exportWhole.push_back(held.whole);
        exportPause.push_back(held.longestPause);
    }
    std::printf("CSV export on the window thread %7.1f ms  (the window held as long; %.0f MB)\n",
                median(exportOnThread), QFileInfo(csv).size() / 1e6);
    std::printf("CSV export through the window  %8.1f ms, longest pause %.1f ms\n",
                median(exportWhole), median(exportPause));
    const Memory settled = memoryOf(QStringLiteral("self"));
    std::printf("memory opened %.0f MB, after the edits %.0f MB, peak %.0f MB\n", opened.rss,
                settled.rss, settled.peak);
    document.replace({}, {}, true);
    return 0;
}
