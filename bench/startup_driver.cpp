// How long the main window takes to come into sight while the start-up version check cannot
// get an answer, how long the event loop ever stalls meanwhile, and how much memory the
// program holds once it has settled.
//
//   startup_driver            runs every case three times, each in a fresh process, then
//                             the real program three times, and sums up against the budget
//   startup_driver CASE       one run: brand (the maker's address, offline), refused
//                             (nothing listens), silent (a local server that accepts and
//                             never answers)
//
// The cases build the main window in this driver's own process as the program does, so
// they can see its first paint. Times are in milliseconds from the launch of the process
// (the moment before it was started; from the process's own start time when a case is run
// by hand): main entered, the application object ready, the main window built, its first
// paint, the answer of a check started alongside (what the start-up check sees), and the
// longest gap between two ticks of a 5 ms timer over the following six seconds, past the
// check's own timeout. Memory in MB: VmRSS one second after the first paint, with the
// event loop idle, and VmHWM, the peak, at the end.
//
// The row "pelmora" is the program itself, started as a user starts it, seen from outside
// since it has no hook to report its paint: the window time is when the last support file
// appears, which the program writes right after showing the window and just before its
// first paint; memory is read from /proc one second later.
//
// Offline means offline: the cases that would look up the maker's host run in a network
// namespace of their own (unshare -rn), where no name resolves and no packet leaves.
#include "Module2.h"
#include "desktop.h"
#include "dialogs.h"
#include "form1.h"
#include "message_box.h"
#include "process_memory.h"
#include "services.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace pelmora;

namespace {

constexpr double kWindowBudgetMs = 500;
constexpr double kIdleBudgetMb = 60;
constexpr int kSettleMs = 1000;
constexpr int kRuns = 3;
const char* const kLaunchedVariable = "PELMORA_BENCH_LAUNCHED_NS";

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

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
qint64 sinceLaunch() {
    return (monotonicNs() - launched) / 1000000;
}

class FirstPaint : public QObject {
public:
    qint64 at = -1;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (at < 0 && event->type() == QEvent::Paint) at = sinceLaunch();
        return QObject::eventFilter(watched, event);
    }
};

void printRow(const char* which, qint64 atMain, qint64 appReady, qint64 built, qint64 painted,
              qint64 answered, qint64 stall, Memory memory) {
    const auto field = [](qint64 value) {
        return value < 0 ? QByteArray("-") : QByteArray::number(value);
    };
    std::printf("%-8s %8s %8s %9s %11s %10s %13s %12.1f %12.1f\n", which, field(atMain).constData(),
                field(appReady).constData(), field(built).constData(), field(painted).constData(),
                field(answered).constData(), field(stall).constData(), memory.rss, memory.peak);
    std::fflush(stdout);
}

int runOne(int argc, char** argv, const QString& which) {
    const qint64 atMain = sinceLaunch();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 appReady = sinceLaunch();

    QTcpServer silentServer; // accepts in the kernel's backlog, never reads, never answers
    QUrl url = QUrl(QString::fromUtf8(brand::kVersionFileUrl));
    if (which == QLatin1String("refused") || which == QLatin1String("silent")) {
        silentServer.listen(QHostAddress::LocalHost, 0);
        url = QUrl(QStringLiteral("http://127.0.0.1:%1/update/pelmora.txt")
                       .arg(silentServer.serverPort()));
        if (which == QLatin1String("refused")) silentServer.close();
    } else if (which != QLatin1String("brand")) {
        std::fprintf(stderr, "unknown case %s\n", qPrintable(which));
        return 2;
    }

    QtMessageBoxes messages;
    SystemDesktop desktop;
    QtDialogs dialogs;
    Services services{&messages, &desktop, &dialogs};
    services.versionFileUrl = url;
    Form1 window(services);
    const qint64 built = sinceLaunch();
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();

    qint64 answered = -1;
    DownloadUrlToFile(
        url, &window, [&answered](auto) { answered = sinceLaunch(); },
        services.versionCheckTimeoutMs);

    qint64 lastTick = sinceLaunch();
    qint64 longestStall = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = sinceLaunch();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    tick.start(5);

    // Idle memory once the window is painted and the event loop has settled.
    double idleRss = -1;
    QTimer settle;
    settle.setSingleShot(true);
    QObject::connect(&settle, &QTimer::timeout,
                     [&] { idleRss = memoryOf(QStringLiteral("self")).rss; });
    QTimer waitForPaint;
    QObject::connect(&waitForPaint, &QTimer::timeout, [&] {
        if (paint.at < 0) return;
        waitForPaint.stop();
        settle.start(kSettleMs);
    });
    waitForPaint.start(1);

    QTimer::singleShot(6000, &app, &QApplication::quit);
    app.exec();

    printRow(qPrintable(which), atMain, appReady, built, paint.at, answered, longestStall,
             {idleRss, memoryOf(QStringLiteral("self")).peak});
    return 0;
}

// Runs a command in a network namespace of its own, where nothing resolves or connects.
struct Offline {
    bool available = false;
    QString program = QStringLiteral("unshare");
    QStringList arguments(const QString& command, const QStringList& rest) const {
        return QStringList{QStringLiteral("-rn"), command} + rest;
    }
};

Offline findOffline() {
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rn"), QStringLiteral("true")});
    Offline offline;
    offline.available = probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit &&
                        probe.exitCode() == 0;
    return offline;
}

struct Figures {
    std::vector<double> window, idle;
};

// The real program, started as a user starts it, offline and offscreen.
bool runProgram(const Offline& offline, Figures& figures) {
    QTemporaryDir temp;
    if (!temp.isValid()) return false;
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
    program.start(offline.program, offline.arguments(QStringLiteral(PELMORA_PROGRAM_PATH), {}));
    if (!program.waitForStarted(5000)) return false;
    qint64 shown = -1;
    while (shown < 0 && (monotonicNs() - start) < std::int64_t{10} * 1000000000) {
        if (QFileInfo::exists(lastFile))
            shown = (monotonicNs() - start) / 1000000;
        else
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        if (program.state() == QProcess::NotRunning) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kSettleMs));
    const Memory memory = memoryOf(QString::number(program.processId()));
    program.kill();
    program.waitForFinished(5000);
    if (shown < 0 || memory.rss < 0) return false;
    printRow("pelmora", -1, -1, -1, shown, -1, -1, memory);
    figures.window.push_back(double(shown));
    figures.idle.push_back(memory.rss);
    return true;
}

// Reads the rows that a case printed, for the summary.
void collect(const QByteArray& output, Figures& figures) {
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 9) continue;
        figures.window.push_back(fields[4].toDouble());
        figures.idle.push_back(fields[7].toDouble());
    }
}

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void summarise(const char* what, const Figures& figures) {
    if (figures.window.empty()) return;
    const double window = median(figures.window), idle = median(figures.idle);
    const double worstWindow = *std::max_element(figures.window.begin(), figures.window.end());
    const double worstIdle = *std::max_element(figures.idle.begin(), figures.idle.end());
    std::printf("%-34s window %4.0f ms (worst %4.0f, budget %.0f: %s), idle %5.1f MB (worst %5.1f, "
                "budget %.0f: %s)\n",
                what, window, worstWindow, kWindowBudgetMs,
                worstWindow < kWindowBudgetMs ? "within" : "OVER", idle, worstIdle, kIdleBudgetMb,
                worstIdle < kIdleBudgetMb ? "within" : "OVER");
}

} // namespace

int main(int argc, char** argv) {
    launched = launchNs();
    if (argc > 1) return runOne(argc, argv, QString::fromLocal8Bit(argv[1]));

    QCoreApplication parent(argc, argv);
    const Offline offline = findOffline();
    std::printf("%-8s %8s %8s %9s %11s %10s %13s %12s %12s\n", "case", "main_ms", "app_ms",
                "built_ms", "painted_ms", "answer_ms", "max_stall_ms", "idle_rss_mb",
                "peak_rss_mb");
    std::fflush(stdout);
    Figures inProcess, real;
    for (const char* which : {"brand", "refused", "silent"}) {
        // The maker's host is looked up only where the lookup cannot leave the machine.
        const bool needsOffline = QByteArray(which) == "brand";
        if (needsOffline && !offline.available) {
            std::printf("%-8s skipped: no network namespace to run it offline (unshare -rn)\n",
                        which);
            continue;
        }
        for (int run = 0; run < kRuns; ++run) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(kLaunchedVariable),
                               QString::number(monotonicNs()));
            child.setProcessEnvironment(environment);
            const QString self = QString::fromLocal8Bit(argv[0]);
            const QStringList arguments{QString::fromLatin1(which)};
            if (needsOffline)
                child.start(offline.program, offline.arguments(self, arguments));
            else
                child.start(self, arguments);
            if (!child.waitForFinished(30000) || child.exitCode() != 0) return 1;
            const QByteArray output = child.readAllStandardOutput();
            std::fputs(output.constData(), stdout);
            collect(output, inProcess);
        }
    }
    if (!offline.available)
        std::printf("pelmora  skipped: no network namespace to run it offline (unshare -rn)\n");
    else
        for (int run = 0; run < kRuns; ++run)
            if (!runProgram(offline, real)) std::printf("pelmora  run %d failed\n", run + 1);

    std::printf("\n");
    summarise("main window in this process:", inProcess);
    summarise("the program (files written):", real);
    return 0;
}
