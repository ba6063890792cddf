// The version check against hostile servers: how long the window's event loop ever stands
// still, and how much memory the process holds at its peak, while a local server streams an
// endless body, trickles, resets the connection mid-body, loops redirects or never answers.
//
//   hostile_driver          runs every case in a fresh process, beside the floor: the same
//                           window with no check at all, over the same time
//   hostile_driver --table  the same runs, printed as the performance page's table
//   hostile_driver CASE     one case: floor, endless_chunked, endless_until_close,
//                           endless_chunked_closed (the window closes while the body flows),
//                           trickle, reset_mid_body, redirect_loop, never_answers
//
// The server runs in a thread of its own, so its work does not count against the window
// thread; the figures are those of the whole process all the same (VmHWM), server included.
#include "bench/launch_clock.h"
#include "bench/process_memory.h"
#include "platform/services.h"
#include "tests/support/local_server.h"
#include "tests/support/test_doubles.h"
#include "ui/about_box.h"
#include "ui/about_box_names.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace ab = pelmora::about_box_names;

using namespace pelmora;

namespace {

// Past the check's own 5 s timeout, so that every case ends within it.
constexpr int kWatchMs = 6500;
constexpr double kGapBudgetMs = 100;
constexpr double kPeakBudgetMb = 60;

// Each case, and what the performance page's table calls it.
const struct {
    const char* which;
    const char* described;
} kCases[] = {{"floor", "floor (no check)"},
              {"endless_chunked", "endless chunked body"},
              {"endless_until_close", "endless body without length"},
              {"endless_chunked_closed", "endless chunked, window closed midway"},
              {"trickle", "one byte a second (ends at the 5 s timeout)"},
              {"reset_mid_body", "reset mid-body"},
              {"redirect_loop", "redirect loop"},
              {"never_answers", "never answers (ends at the 5 s timeout)"}};

int runOne(int argc, char** argv, const QString& which) {
    doubles::preferOffscreen();
    QApplication app(argc, argv);
    test::LocalServer server;
    server.endlessChunked("/endless_chunked");
    server.endlessChunked("/endless_chunked_closed");
    server.endlessUntilClose("/endless_until_close");
    server.trickle("/trickle");
    server.resetMidBody("/reset_mid_body");
    server.redirect("/redirect_loop", "/redirect_loop");
    server.silent("/never_answers");

    // Answers every box at once, so a message never holds the loop being watched.
    doubles::QuietServices quiet;
    Services services = quiet.services();
    services.versionFileUrl = server.url(QLatin1Char('/') + which);
    auto window = std::make_unique<MainWindow>(services);
    window->show();

    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    tick.start(5);

    qint64 answeredMs = -1;
    QTimer poll;
    if (which != QLatin1String("floor")) {
        window->findChild<QAction*>(QStringLiteral("update"))->trigger();
        auto* button = window->findChild<AboutBox*>()->findChild<QPushButton*>(ab::checkForUpdate);
        QObject::connect(&poll, &QTimer::timeout, [&, button] {
            if (answeredMs < 0 && button->isEnabled()) answeredMs = clock.elapsed();
        });
        poll.start(1);
    }
    if (which == QLatin1String("endless_chunked_closed"))
        QTimer::singleShot(300, [&] {
            poll.stop();
            window.reset();
            answeredMs = clock.elapsed();
        });
    QTimer::singleShot(kWatchMs, &app, &QApplication::quit);
    app.exec();

    const Memory memory = memoryOf(QStringLiteral("self"));
    const QByteArray path = '/' + which.toLatin1();
    std::printf("%-24s %10lld %14lld %10.1f %14.1f\n", qPrintable(which),
                static_cast<long long>(answeredMs), static_cast<long long>(longestGap), memory.peak,
                double(server.bytesSent(path)) / (1 << 20));
    std::fflush(stdout);
    return 0;
}

struct Row {
    QString which;
    double gapMs = -1, peakMb = -1, sentMb = -1;
};

Row parse(const QByteArray& line) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    return {QString::fromLatin1(fields.value(0)), fields.value(2).toDouble(),
            fields.value(3).toDouble(), fields.value(4).toDouble()};
}

} // namespace

int main(int argc, char** argv) {
    const bool table = argc > 1 && QByteArray(argv[1]) == "--table";
    if (argc > 1 && !table) return runOne(argc, argv, QString::fromLocal8Bit(argv[1]));

    if (table)
        std::printf(
            "| Case | Longest pause between window events | Peak memory (VmHWM) | Sent by the "
            "server |\n|---|---|---|---|\n");
    else
        std::printf("%-24s %10s %14s %10s %14s\n", "case", "answer ms", "longest gap ms",
                    "VmHWM MB", "server sent MB");
    std::fflush(stdout);
    std::vector<Row> rows;
    for (const auto& one : kCases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(one.which)});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::printf("%-24s failed\n", one.which);
            return 1;
        }
        const QByteArray out = child.readAllStandardOutput();
        const Row row = parse(out);
        rows.push_back(row);
        if (!table) {
            std::fputs(out.constData(), stdout);
        } else if (rows.size() == 1) {
            std::printf("| %s | %.0f ms | %.1f MB | – |\n", one.described, row.gapMs, row.peakMb);
        } else {
            std::printf("| %s | %.0f ms | %.1f MB | %s |\n", one.described, row.gapMs, row.peakMb,
                        row.sentMb > 0 ? qPrintable(QString::asprintf("%.1f MB", row.sentMb))
                                       : "0");
        }
        std::fflush(stdout);
    }

    const Row& floor = rows.front();
    double worstGap = 0, worstPeak = 0;
    for (const Row& row : rows) {
        worstGap = std::max(worstGap, row.gapMs);
        worstPeak = std::max(worstPeak, row.peakMb);
    }
    const QByteArray load = loadAverage();
    if (table) {
        std::printf("\nThe longest pause is %.1f times the floor's, the peak memory %.2f times the "
                    "floor's at worst (budgets %.0f ms and %.0f MB); load average %s.\n",
                    worstGap / std::max(1.0, floor.gapMs), worstPeak / floor.peakMb, kGapBudgetMs,
                    kPeakBudgetMb, load.constData());
        return 0;
    }
    std::printf("\nworst longest gap %.0f ms (floor %.0f ms, %.1fx; budget %.0f ms)\n", worstGap,
                floor.gapMs, worstGap / std::max(1.0, floor.gapMs), kGapBudgetMs);
    std::printf("worst VmHWM %.1f MB (floor %.1f MB, %.2fx; budget %.0f MB)\n", worstPeak,
                floor.peakMb, worstPeak / floor.peakMb, kPeakBudgetMb);
    std::printf("load average: %s\n", load.constData());
    return worstGap < kGapBudgetMs && worstPeak < kPeakBudgetMb ? 0 : 1;
}
