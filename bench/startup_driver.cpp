// How long the main window takes to come into sight while the start-up version check cannot
// get an answer, and how long the event loop ever stalls meanwhile.
//
//   startup_driver            runs every case three times, each in a fresh process
//   startup_driver CASE       one run: brand (the maker's address, which never resolves),
//                             refused (nothing listens), silent (a local server that
//                             accepts and never answers)
//
// Times are in milliseconds from the start of main: the application object ready, the main
// window built, its first paint, the answer of a check started alongside (what the
// start-up check sees), and the longest gap between two ticks of a 5 ms timer over the
// following six seconds, past the check's own timeout.
#include "Module2.h"
#include "desktop.h"
#include "dialogs.h"
#include "form1.h"
#include "message_box.h"
#include "services.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace pelmora;

namespace {

QElapsedTimer sinceStart;

class FirstPaint : public QObject {
public:
    qint64 at = -1;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (at < 0 && event->type() == QEvent::Paint) at = sinceStart.elapsed();
        return QObject::eventFilter(watched, event);
    }
};

int runOne(int argc, char** argv, const QString& which) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 appReady = sinceStart.elapsed();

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
    const qint64 built = sinceStart.elapsed();
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();

    qint64 answered = -1;
    DownloadUrlToFile(
        url, &window, [&answered](auto) { answered = sinceStart.elapsed(); },
        services.versionCheckTimeoutMs);

    qint64 lastTick = sinceStart.elapsed();
    qint64 longestStall = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = sinceStart.elapsed();
        longestStall = std::max(longestStall, now - lastTick);
        lastTick = now;
    });
    tick.start(5);
    QTimer::singleShot(6000, &app, &QApplication::quit);
    app.exec();

    std::printf("%-8s %9lld %9lld %11lld %9lld %13lld\n", qPrintable(which),
                static_cast<long long>(appReady), static_cast<long long>(built),
                static_cast<long long>(paint.at), static_cast<long long>(answered),
                static_cast<long long>(longestStall));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    sinceStart.start();
    if (argc > 1) return runOne(argc, argv, QString::fromLocal8Bit(argv[1]));

    QCoreApplication parent(argc, argv);
    std::printf("%-8s %9s %9s %11s %9s %13s\n", "case", "app_ms", "built_ms", "painted_ms",
                "answer_ms", "max_stall_ms");
    std::fflush(stdout);
    for (const char* which : {"brand", "refused", "silent"})
        for (int run = 0; run < 3; ++run) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QString::fromLocal8Bit(argv[0]), {QString::fromLatin1(which)});
            if (!child.waitForFinished(30000) || child.exitCode() != 0) return 1;
        }
    return 0;
}
