// How soon the main window is painted, beside a Qt hello-world showing Chinese text and beside
// a replica of the same window in plain Qt widgets, both built into this same driver (so with
// the same compiler, flags and libraries); how long the event loop ever stalls while the
// start-up version check cannot get an answer; and how much memory the program holds at its
// first paint and once it has settled.
//
//   startup_driver            describes the main window once, runs hello, its replica and the
//                             program eleven times each, in turn, each in a fresh process, then
//                             the two unanswered checks, then the real program from outside,
//                             and sums up (medians)
//   startup_driver --table    the same runs, printed as rows of the speed table
//   startup_driver CASE       one run: hello (a label showing Chinese text), program (the
//                             program's own runPelmora, offline), refused (nothing listens), silent
//                             (a local server that accepts and never answers)
//   startup_driver describe FILE, startup_driver replica FILE
//                             writes the main window's description; one run of its replica
//                             in plain Qt widgets (window_replica.h), the floor for its paint
//   PELMORA_BENCH_UNTIL_PAINT=1 startup_driver CASE
//                             ends the process at the first paint, for a profiler to see
//                             only the start-up (valgrind --tool=callgrind, strace -c)
//
// Times in milliseconds from the launch of the process (the moment before it was started;
// from the process's own start time when a case is run by hand): the first paint handed to
// the screen, and the CPU time (user and system) spent by then; the longest gap between two
// ticks of a 5 ms timer from the start on (over six seconds, past the check's own timeout,
// for the unanswered checks; until the memory has been read for hello and program). Memory
// in MB: VmRSS at the first paint, one second later with the event loop idle, and VmHWM, the
// peak, at the end. "tls" tells whether TLS was loaded by the first paint.
//
// The row "outside" is the program itself, started as a user starts it, seen from outside
// since it has no hook to report its paint: the time is when the last support file appears,
// which the program writes right after its first paint; memory is read from /proc one
// second later.
//
// Offline means offline: the cases that would look up the maker's host run in a network
// namespace of their own (unshare -rn), where no name resolves and no packet leaves.
#include "app/startup.h"
#include "bench/launch_clock.h"
#include "bench/process_memory.h"
#include "bench/window_replica.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "tests/support/test_doubles.h"
#include "ui/controls.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace pelmora;

namespace {

constexpr int kSettleMs = 1000;
constexpr int kRunMs = 6000;
constexpr int kRuns = 11;
// The launch on the monotonic clock: as the parent saw it, or else this process's start
// time from /proc (on the boot-time clock, in clock ticks).
std::int64_t launchNs() {
    bool ok = false;
    const qint64 launched = qEnvironmentVariable(kLaunchedVariable).toLongLong(&ok);
    if (ok) return launched;
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return monotonicNs();
    const QByteArray line = stat.readAll();
    // Field 22, counted after the command name, which may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const std::int64_t ticks = fields.value(19).toLongLong();
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const std::int64_t sinceStart = std::int64_t{boot.tv_sec} * 1000000000 + boot.tv_nsec -
                                    ticks * (1000000000 / sysconf(_SC_CLK_TCK));
    return monotonicNs() - sinceStart;
}

std::int64_t launched = 0;
double sinceLaunchMs() {
    return double(monotonicNs() - launched) / 1e6;
}

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](timeval t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool tlsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = maps.readAll();
    return all.contains("libssl") || all.contains("/tls/");
}

// One run's figures, as one printed row.
struct Run {
    QByteArray which;
    double paintedMs = -1, paintedCpuMs = -1, paintRss = -1, idleRss = -1, peak = -1;
    double stallMs = -1;
    bool tls = false;
};

void printRow(const Run& r) {
    std::printf("%-8s %10.1f %10.1f %9.1f %5s %13.1f %12.1f %12.1f\n", r.which.constData(),
                r.paintedMs, r.paintedCpuMs, r.paintRss, r.tls ? "yes" : "no", r.stallMs, r.idleRss,
                r.peak);
    std::fflush(stdout);
}

// Watches the whole application from the moment its object exists, whichever code builds
// the window: installed by a start-up routine that Qt runs inside the QApplication
// constructor, so the program's own runPelmora runs unchanged.
struct Watch : QObject {
    Run run;
    bool watchStalls = false; // run on, past the check's timeout; else end once settled
    bool painted = false;
    double lastTick = 0;
    QTimer tick;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted && event->type() == QEvent::Paint) {
            painted = true;
            // Once this paint has been handed to the screen, before anything it lets start.
            QTimer::singleShot(0, this, [this] { afterPaint(); });
        }
        return QObject::eventFilter(watched, event);
    }

    void afterPaint() {
        run.paintedMs = sinceLaunchMs();
        run.paintedCpuMs = cpuMs();
        run.paintRss = memoryOf(QStringLiteral("self")).rss;
        run.tls = tlsLoaded();
        if (qEnvironmentVariableIsSet("PELMORA_BENCH_UNTIL_PAINT")) {
            printRow(run);
            std::_Exit(0); // nothing after the paint, not even what the paint lets start
        }
        QTimer::singleShot(kSettleMs, this, [this] {
            run.idleRss = memoryOf(QStringLiteral("self")).rss;
            if (!watchStalls) QCoreApplication::quit();
        });
    }

    void start() {
        qApp->installEventFilter(this);
        lastTick = sinceLaunchMs();
        run.stallMs = 0;
        tick.setTimerType(Qt::PreciseTimer);
        connect(&tick, &QTimer::timeout, this, [this] {
            const double now = sinceLaunchMs();
            run.stallMs = std::max(run.stallMs, now - lastTick);
            lastTick = now;
        });
        tick.start(5);
        if (watchStalls) QTimer::singleShot(kRunMs, qApp, &QCoreApplication::quit);
    }
};

Watch* watch = nullptr;

void startWatch() {
    if (watch) watch->start();
}

int helloWorld(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("你好，世界！子网划分 IPv4"));
    label.show();
    return app.exec();
}

// The main window built here, its quiet check sent where no answer comes.
int unansweredCheck(int argc, char** argv, bool refused) {
    QApplication app(argc, argv);
    QTcpServer silentServer; // accepts in the kernel's backlog, never reads, never answers
    silentServer.listen(QHostAddress::LocalHost, 0);
    const QUrl url(
        QStringLiteral("http://127.0.0.1:%1/update/pelmora.txt").arg(silentServer.serverPort()));
    if (refused) silentServer.close();
    QtMessageBoxes messages;
    SystemDesktop desktop;
    QtDialogs dialogs;
    Services services{&messages, &desktop, &dialogs};
    services.versionFileUrl = url;
    MainWindow window(services);
    window.show();
    return app.exec();
}

// The main window as the program builds it, described for its replica; not shown.
int describeMainWindow(int argc, char** argv, const QString& path) {
    QApplication app(argc, argv);
    QApplication::setFont(songFont());
    QtMessageBoxes messages;
    SystemDesktop desktop;
    QtDialogs dialogs;
    const MainWindow window(Services{&messages, &desktop, &dialogs});
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    replica::describeWindow(window, file);
    return file.error() == QFileDevice::NoError ? 0 : 1;
}

int showReplica(int argc, char** argv, const QString& path) {
    QApplication app(argc, argv);
    QApplication::setFont(songFont());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const std::unique_ptr<QMainWindow> window = replica::buildReplica(file);
    if (!window) return 1;
    window->show();
    return app.exec();
}

int runOne(int argc, char** argv, const QByteArray& which) {
    doubles::preferOffscreen();
    const QString file = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (which == "describe") return describeMainWindow(argc, argv, file);
    Watch here;
    here.run.which = which;
    here.watchStalls = which == "refused" || which == "silent";
    watch = &here;
    qAddPreRoutine(startWatch);
    int status = 2;
    if (which == "hello")
        status = helloWorld(argc, argv);
    else if (which == "program")
        status = runPelmora(argc, argv);
    else if (which == "replica")
        status = showReplica(argc, argv, file);
    else if (which == "refused" || which == "silent")
        status = unansweredCheck(argc, argv, which == "refused");
    else
        std::fprintf(stderr, "unknown case %s\n", which.constData());
    if (status != 0) return status;
    here.run.peak = memoryOf(QStringLiteral("self")).peak;
    printRow(here.run);
    return 0;
}

std::vector<Run> parseRuns(const QByteArray& output) {
    std::vector<Run> runs;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() != 8) continue;
        runs.push_back({f[0], f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[6].toDouble(),
                        f[7].toDouble(), f[5].toDouble(), f[4] == "yes"});
    }
    return runs;
}

// One case in a fresh process, in a temp folder of its own; its rows.
std::vector<Run> runCase(const QString& self, const char* which, bool offline, bool quiet,
                         const QString& file = {}) {
    QTemporaryDir temp;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), temp.path());
    child.setWorkingDirectory(temp.path());
    QStringList arguments{QString::fromLatin1(which)};
    if (!file.isEmpty()) arguments << file;
    startLaunched(child, environment, self, arguments, offline);
    if (!child.waitForFinished(30000) || child.exitCode() != 0) return {};
    const QByteArray output = child.readAllStandardOutput();
    if (!quiet) std::fputs(output.constData(), stdout);
    return parseRuns(output);
}

// The real program, started as a user starts it, offline and offscreen.
std::vector<Run> runOutside(bool quiet) {
    QTemporaryDir temp;
    if (!temp.isValid()) return {};
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), temp.path());
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(temp.path());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);

    // The last support file, renamed into place whole.
    const QString lastFile = QDir(temp.path()).filePath(QStringLiteral("VB6STKIT.dll"));
    const std::int64_t start = monotonicNs();
    program.start(QStringLiteral("unshare"),
                  {QStringLiteral("-rn"), QStringLiteral(PELMORA_PROGRAM_PATH)});
    if (!program.waitForStarted(5000)) return {};
    double shown = -1;
    while (shown < 0 && (monotonicNs() - start) < std::int64_t{10} * 1000000000) {
        if (QFileInfo::exists(lastFile))
            shown = double(monotonicNs() - start) / 1e6;
        else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (program.state() == QProcess::NotRunning) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
    const Memory memory = memoryOf(QString::number(program.processId()));
    program.kill();
    program.waitForFinished(5000);
    if (shown < 0 || memory.rss < 0) return {};
    Run run{"outside", shown, -1, -1, memory.rss, memory.peak, -1, false};
    if (!quiet) printRow(run);
    return {run};
}

double medianOf(const std::vector<Run>& runs, double Run::*field) {
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(run.*field);
    return median(values);
}

void printTable(const std::map<QByteArray, std::vector<Run>>& runs) {
    const auto& hello = runs.at("hello");
    const auto& replica = runs.at("replica");
    const auto& program = runs.at("program");
    const char* command = "`build/bench/startup_driver`";
    const auto compare = [&](const char* what, const std::vector<Run>& ours,
                             const std::vector<Run>& theirs, const char* peer, const char* ratio,
                             double Run::*field, const char* unit) {
        const double mine = medianOf(ours, field), peers = medianOf(theirs, field);
        std::printf("| %s | %.1f %s | %s: %.1f %s | %.2f× %s | %s |\n", what, mine, unit, peer,
                    peers, unit, mine / peers, ratio, command);
    };
    const auto row = [&](const char* what, double Run::*field, const char* unit) {
        compare(what, program, hello, "Qt hello-world", "the hello-world", field, unit);
    };
    row("Start-up offline, offscreen, from the launch to the first paint: wall time",
        &Run::paintedMs, "ms");
    row("... CPU time by the first paint", &Run::paintedCpuMs, "ms");
    row("... memory (VmRSS) at the first paint", &Run::paintRss, "MB");
    row("... memory once settled (1 s later), version check under way", &Run::idleRss, "MB");
    compare("Start-up CPU time by the first paint, against the same window rebuilt from plain Qt "
            "widgets (the same widgets, places, texts and menus, none of Pelmora's code)",
            program, replica, "plain-Qt replica", "the replica", &Run::paintedCpuMs, "ms");
    compare("The plain-Qt replica's CPU time by its first paint: what Qt alone needs to draw "
            "this window",
            replica, hello, "Qt hello-world", "the hello-world", &Run::paintedCpuMs, "ms");
    bool tls = false;
    for (const Run& run : program)
        tls = tls || run.tls;
    std::printf("| TLS loaded by the first paint | %s | | | %s |\n", tls ? "yes" : "no", command);
    double stall = 0;
    for (const char* which : {"refused", "silent"})
        for (const Run& run : runs.at(which))
            stall = std::max(stall, run.stallMs);
    std::printf("| Longest stall of the event loop from start-up on (building and first paint "
                "included) while the check gets no answer (refused, silent server) | %.1f ms | the "
                "5 ms tick | %.1f× the tick | %s |\n",
                stall, stall / 5, command);
}

} // namespace

int main(int argc, char** argv) {
    launched = launchNs();
    const bool table = argc > 1 && QByteArray(argv[1]) == "--table";
    if (argc > 1 && !table) return runOne(argc, argv, QByteArray(argv[1]));

    QCoreApplication parent(argc, argv);
    if (!offlineAvailable()) {
        std::printf("skipped: no network namespace to start the program offline (unshare -rn)\n");
        return 0;
    }
    if (!table)
        std::printf("%-8s %10s %10s %9s %5s %13s %12s %12s\n", "case", "painted_ms", "cpu_ms",
                    "paint_mb", "tls", "max_stall_ms", "idle_rss_mb", "peak_rss_mb");
    // By its full path: each case runs in a folder of its own.
    const QString self = QCoreApplication::applicationFilePath();
    std::map<QByteArray, std::vector<Run>> runs;
    QTemporaryDir shared;
    const QString description = shared.filePath(QStringLiteral("main-window.txt"));
    runCase(self, "describe", true, true, description);
    if (!QFileInfo::exists(description)) {
        std::fprintf(stderr, "startup_driver: the main window could not be described\n");
        return 1;
    }
    // Hello-world, replica and program in turn, so a change in the machine's load falls on all.
    for (int run = 0; run < kRuns; ++run)
        for (const char* which : {"hello", "replica", "program"})
            for (const Run& r : runCase(self, which, true, table, description))
                runs[which].push_back(r);
    for (const char* which : {"refused", "silent"})
        for (const Run& r : runCase(self, which, false, table))
            runs[which].push_back(r);
    for (int run = 0; run < 3; ++run)
        for (const Run& r : runOutside(table))
            runs["outside"].push_back(r);
    for (const char* which : {"hello", "replica", "program", "refused", "silent"})
        if (runs[which].empty()) {
            std::fprintf(stderr, "startup_driver: the case %s failed\n", which);
            return 1;
        }
    if (table) {
        printTable(runs);
        return 0;
    }
    std::printf("\n");
    printTable(runs);
    return 0;
}
