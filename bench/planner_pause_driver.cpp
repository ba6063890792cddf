// How long the network planner's window stops answering during its longest work, offscreen:
// the longest gap between the ticks of a 10 ms timer on the window thread. Each figure stands
// beside the same work done the way the window did it before, in the same run:
//   - the CSV export of 2001:db8::/32 into 4,194,304 subnets (the menu's export, written by a
//     thread of its own) against the same rows written on the window thread;
//   - saving the main window's largest report (class A, 4,194,304 subnets: 62 MB), written by a
//     thread of its own, against the same report written on the window thread;
//   - removing 65,536 selected needs (the selection's ranges at once) against the same runs
//     found through the list of selected rows, and against removing them row by row;
//   - removing every 16th of 65,536 needs, against the same runs removed one by one, and
//     every other need;
//   - the needs table's other edits on 65,536 rows: a paste, 清空.
//
//   planner_pause_driver [folder]   the figures, one a line; the CSV and the report go into
//                                   folder (default the temp folder) and are removed
#include "bench/class_a_split.h"
#include "bench/launch_clock.h"
#include "core/forms/report.h"
#include "core/forms/subnet_listing.h"
#include "platform/plan_files.h"
#include "platform/text_encoding.h"
#include "tests/support/test_doubles.h"
#include "ui/host_needs_table.h"
#include "ui/line_list_view.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/network_planner.h"
#include "ui/network_planner_names.h"
#include "ui/result_export.h"
#include "ui/split_tab.h"
#include "ui/subnet_lines.h"
#include "ui/subnet_list_view.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace mw = pelmora::main_window_names;
namespace np = pelmora::network_planner_names;

using namespace pelmora;

namespace {

// The longest gap between ticks of a timer on the window thread while work() runs, in ms; and
// the whole time work() took.
struct Pause {
    double longestMs = 0;
    double totalMs = 0;
};

Pause measure(const std::function<void()>& work) {
    QElapsedTimer clock, sinceTick;
    Pause pause;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        pause.longestMs = std::max(pause.longestMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    tick.start(10);
    clock.start();
    sinceTick.start();
    work();
    // Work done on the window thread shows as one gap, ending at the next tick.
    pause.longestMs = std::max(pause.longestMs, sinceTick.nsecsElapsed() / 1e6);
    pause.totalMs = clock.nsecsElapsed() / 1e6;
    return pause;
}

// rows needs, every step-th selected (every one: all of them).
void fillNeeds(HostNeedsTable& needs, int rows, int step = 1) {
    needs.setRowCount(0);
    needs.appendNeeds(std::vector<HostNeed>(static_cast<std::size_t>(rows), HostNeed{"", 2}));
    if (step == 1) return needs.selectAll();
    QItemSelection selection;
    for (int row = 0; row < rows; row += step)
        selection.select(needs.model()->index(row, 0), needs.model()->index(row, 1));
    needs.selectionModel()->select(selection, QItemSelectionModel::Select);
}

// The main window's report of class A split into 4,194,304 subnets, saved through 保存 into
// folder; then the same report written on the window thread. The report's size in bytes.
qint64 measureReport(const QDir& folder, Pause* apart, Pause* inline_) {
    QDir::setCurrent(folder.absolutePath());
    doubles::QuietServices quiet;
    quiet.messages.answers = {MessageAnswer::Yes}; // list every subnet; then not viewed
    MainWindow window(quiet.services());
    window.show();
    QApplication::processEvents();
    splitClassA(window);
    const QString path = folder.absoluteFilePath(QString::fromUtf8(kReportFileName));
    *apart =
        measure([&] { window.findChild<QPushButton*>(QLatin1String(mw::planner::save))->click(); });
    const qint64 bytes = QFile(path).size();
    const ReportFields fields = readReportFields(window.plannerControls());
    const SubnetListing listing = SubnetListing(window.plannerControls().list->listing());
    *inline_ = measure([&] {
        TextEncoder encoder;
        writeReportFile(path, fields, listing, encoder, nullptr);
    });
    QFile::remove(path);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    doubles::preferOffscreen();
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath());
    doubles::QuietServices quiet;
    NetworkPlanner window(quiet.services());
    window.show();
    app.processEvents();

    window.findChild<QLineEdit*>(QLatin1String(np::split::network))->setText("2001:db8::/32");
    window.findChild<QLineEdit*>(QLatin1String(np::split::count))->setText("4194304");
    window.findChild<QPushButton*>(QLatin1String(np::split::run))->click();
    auto* list = window.findChild<LineListView*>(QLatin1String(np::split::list));
    const QString path = folder.filePath(QStringLiteral("planner-pause.csv"));
    quiet.dialogs.fileName = path;
    const Pause apart = measure([&] { window.splitTab().saveResult(); });
    const qint64 bytes = QFile(path).size();
    const SubnetLines& lines = *list->source();
    const Pause inline_ = measure([&] {
        writeCsvFile(path,
                     {lines.csvHeader(), lines.lineCount(),
                      [&](std::uint64_t n) { return lines.csvMaxBytes(n); },
                      [&](char* out, std::uint64_t first, std::uint64_t n) {
                          return lines.writeCsvRows(out, first, n);
                      }},
                     nullptr);
    });
    QFile::remove(path);

    Pause reportApart, reportInline;
    const qint64 reportBytes = measureReport(folder, &reportApart, &reportInline);

    auto* needs = window.findChild<HostNeedsTable*>(QLatin1String(np::vlsm::needs));
    constexpr int kNeeds = 65536;
    // The table in sight, as the user has it when deleting.
    window.findChild<QTabWidget*>(QLatin1String(np::tabs))->setCurrentIndex(1);
    QApplication::processEvents();
    fillNeeds(*needs, kNeeds);
    const Pause runs = measure([&] { needs->removeSelectedRows(); });
    // As the table found its runs before: the selected rows asked for one by one.
    fillNeeds(*needs, kNeeds);
    const Pause rowList = measure([&] {
        QList<int> rows;
        for (const QModelIndex& index : needs->selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end(), std::greater<>());
        needs->clearSelection();
        for (qsizetype i = 0; i < rows.size();) {
            qsizetype end = i + 1;
            while (end < rows.size() && rows[end] == rows[end - 1] - 1)
                ++end;
            needs->model()->removeRows(rows[end - 1], static_cast<int>(end - i));
            i = end;
        }
    });
    fillNeeds(*needs, kNeeds);
    const Pause oneByOne = measure([&] {
        for (int row = kNeeds - 1; row >= 0; --row)
            needs->removeRow(row);
    });
    needs->clearNeeds();
    const Pause pasted = measure([&] {
        needs->appendNeeds(
            std::vector<HostNeed>(static_cast<std::size_t>(kNeeds), HostNeed{"", 2}));
    });
    const Pause cleared = measure([&] { needs->clearNeeds(); });
    // Scattered rows: 4,096 runs laid out anew, against each run removed in turn.
    fillNeeds(*needs, kNeeds, 16);
    const Pause scattered = measure([&] { needs->removeSelectedRows(); });
    fillNeeds(*needs, kNeeds, 16);
    const Pause runByRun = measure([&] {
        needs->clearSelection();
        for (int row = kNeeds - 16; row >= 0; row -= 16)
            needs->model()->removeRows(row, 1);
    });
    fillNeeds(*needs, kNeeds, 2);
    const Pause everyOther = measure([&] { needs->removeSelectedRows(); });

    std::printf("CSV of 4,194,304 subnets (%.0f MB), written beside the window: longest pause "
                "%.1f ms in %.0f ms\n",
                bytes / 1e6, apart.longestMs, apart.totalMs);
    std::printf("the same written on the window thread:                     longest pause "
                "%.1f ms (%.0f x)\n",
                inline_.longestMs, inline_.longestMs / apart.longestMs);
    std::printf("report of 4,194,304 subnets (%.0f MB), saved beside the window: longest pause "
                "%.1f ms in %.0f ms\n",
                reportBytes / 1e6, reportApart.longestMs, reportApart.totalMs);
    std::printf("the same written on the window thread:                       longest pause "
                "%.1f ms (%.0f x)\n",
                reportInline.longestMs, reportInline.longestMs / reportApart.longestMs);
    std::printf("removing 65,536 selected needs in runs:  %.1f ms\n", runs.longestMs);
    std::printf("the same runs, found by the list of selected rows: %.1f ms (%.0f x)\n",
                rowList.longestMs, rowList.longestMs / runs.longestMs);
    std::printf("removing them row by row:                %.1f ms (%.0f x)\n", oneByOne.longestMs,
                oneByOne.longestMs / runs.longestMs);
    std::printf("pasting 65,536 needs:                    %.1f ms\n", pasted.longestMs);
    std::printf("清空 of 65,536 needs:                    %.1f ms\n", cleared.longestMs);
    std::printf("removing every 16th of 65,536 needs:     %.1f ms\n", scattered.longestMs);
    std::printf("the same 4,096 runs removed one by one:  %.1f ms (%.0f x)\n", runByRun.longestMs,
                runByRun.longestMs / scattered.longestMs);
    std::printf("removing every other of 65,536 needs:    %.1f ms\n", everyOther.longestMs);
    std::printf("machine load: %s\n", loadAverage().constData());
    return bytes > 0 && reportBytes > 0 && quiet.messages.shown.size() == 1 ? 0 : 1;
}
