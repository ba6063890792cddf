// From the launch of the process to the first paint, as a user starts Pelmora: `pelmora`
// alone (its main window), `pelmora empty.pelplan` and `pelmora big.pelplan` (the address plan
// window, on a plan of no network and of 100,000 leaves), each run in a fresh process, in
// turn, side by side in one run; for the plan files also when the plan is in the window.
//
//   plan_start_driver [LEAVES] [RUNS]    LEAVES defaults to 100000, RUNS to 7
//   plan_start_driver run [FILE]         one start, printing "painted_ms shown_ms"
//
// Times in milliseconds from the moment before the process was started, medians; offscreen,
// offline (in a network namespace of its own when `unshare -rn` works), with folders of its
// own for the state, the settings and the temp files, so nothing is offered for recovery.
#include "app/startup.h"
#include "bench/big_plan.h"
#include "bench/launch_clock.h"
#include "core/plan_file.h"
#include "tests/support/test_doubles.h"
#include "ui/address_plan_names.h"
#include "ui/address_plan_window.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace pelmora;

namespace {

double sinceLaunchMs() {
    return double(monotonicNs() - qEnvironmentVariable(kLaunchedVariable).toLongLong()) / 1e6;
}

// Sees the program from the moment its application object exists: the first paint of the
// window asked for (the plan window when a plan was named, else any), then the plan in it.
struct Watch : QObject {
    bool plan = false;
    double painted = -1;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (painted < 0 && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            const bool wanted = !plan || (widget && widget->window()->objectName() ==
                                                        QLatin1String(address_plan_names::window));
            // Once this paint has been handed to the screen, before anything it lets start.
            if (wanted) {
                painted = 0;
                QTimer::singleShot(0, this, [this, widget] { afterPaint(widget->window()); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

    void afterPaint(QWidget* window) {
        painted = sinceLaunchMs();
        auto* planWindow = qobject_cast<AddressPlanWindow*>(window);
        if (!planWindow) return done(-1);
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this, planWindow] {
            if (!planWindow->isLoading()) done(sinceLaunchMs());
        });
        poll->start(1);
    }

    void done(double shown) {
        std::printf("%.2f %.2f\n", painted, shown);
        std::fflush(stdout);
        std::_Exit(0); // nothing after: not the version check, not the support files
    }
};

Watch* watch = nullptr;

void startWatch() {
    if (watch) qApp->installEventFilter(watch);
}

int runOne(int argc, char** argv) {
    doubles::preferOffscreen();
    Watch here;
    here.plan = argc > 2;
    watch = &here;
    qAddPreRoutine(startWatch);
    // As the program is started: its name, then the plan when one is given.
    std::vector<char*> arguments{argv[0]};
    if (argc > 2) arguments.push_back(argv[2]);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return runPelmora(count, arguments.data());
}

struct Start {
    double painted = -1, shown = -1;
};

Start startOnce(const QString& self, const QString& file, bool offline) {
    QTemporaryDir home;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"TMPDIR", "XDG_RUNTIME_DIR", "XDG_STATE_HOME", "XDG_CONFIG_HOME"})
        environment.insert(QLatin1String(folder), home.path());
    child.setWorkingDirectory(home.path());
    QStringList arguments{QStringLiteral("run")};
    if (!file.isEmpty()) arguments << file;
    startLaunched(child, environment, self, arguments, offline);
    if (!child.waitForFinished(30000) || child.exitCode() != 0) return {};
    const QList<QByteArray> figures = child.readAllStandardOutput().simplified().split(' ');
    if (figures.size() != 2) return {};
    return {figures[0].toDouble(), figures[1].toDouble()};
}

void writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) std::exit(1);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "run") == 0) return runOne(argc, argv);
    const int leaves = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    QCoreApplication app(argc, argv);
    QTemporaryDir plans;
    const QString empty = plans.filePath(QStringLiteral("empty.pelplan"));
    const QString big = plans.filePath(QStringLiteral("big.pelplan"));
    writeFile(empty, writePlan(Plan{}));
    writeFile(big, writePlan(bigPlan(leaves)));
    const bool offline = offlineAvailable();
    const QString self = QCoreApplication::applicationFilePath();

    const QByteArray loadBefore = loadAverage();
    std::vector<double> none, emptyPaint, emptyShown, bigPaint, bigShown;
    for (int run = 0; run < runs; ++run) {
        none.push_back(startOnce(self, {}, offline).painted);
        const Start opened = startOnce(self, empty, offline);
        emptyPaint.push_back(opened.painted);
        emptyShown.push_back(opened.shown);
        const Start full = startOnce(self, big, offline);
        bigPaint.push_back(full.painted);
        bigShown.push_back(full.shown);
    }
    const QByteArray loadAfter = loadAverage();
    const double floor = median(none);
    std::printf("From the launch to the first paint, medians of %d starts (%s):\n", runs,
                offline ? "offline" : "online: unshare -rn failed");
    std::printf("pelmora                        first paint %7.1f ms\n", floor);
    std::printf("pelmora empty.pelplan          first paint %7.1f ms  (%.2fx pelmora)   plan "
                "shown %7.1f ms\n",
                median(emptyPaint), median(emptyPaint) / floor, median(emptyShown));
    std::printf("pelmora big.pelplan (%6d)   first paint %7.1f ms  (%.2fx pelmora)   plan "
                "shown %7.1f ms\n",
                leaves, median(bigPaint), median(bigPaint) / floor, median(bigShown));
    std::printf("load average before %s, after %s\n", loadBefore.constData(),
                loadAfter.constData());
    return 0;
}
