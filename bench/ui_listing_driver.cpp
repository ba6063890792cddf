// The largest plan through the real main window, offscreen: time from the Yes of the
// question to the complete 2^22-line list on screen, the longest gap between two handled
// window events, and the process's peak memory.
#include "desktop.h"
#include "form1.h"
#include "message_box.h"
#include "planner.h"
#include "services.h"
#include "subnet_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

using namespace pelmora;

namespace {

class AnswerYes final : public MessageBoxes {
public:
    MessageAnswer show(QWidget*, const QString&, MessageIcon, MessageButtons buttons,
                       const QString&) override {
        answeredAt = clock.nsecsElapsed();
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    QElapsedTimer clock;
    qint64 answeredAt = 0;
};

class NoDesktop final : public Desktop {
public:
    bool openUrl(const QUrl&) override { return false; }
    bool openTextFile(const QString&, QString*) override { return false; }
};

long peakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnswerYes messages;
    NoDesktop desktop;
    Form1 window(Services{&messages, &desktop});
    window.show();
    app.processEvents();

    const auto& c = window.plannerControls();
    c.firstOctet->setText(QStringLiteral("10"));
    c.secondOctet->setText(QStringLiteral("0"));
    c.thirdOctet->setText(QStringLiteral("0"));
    c.count->setText(QStringLiteral("4194304"));

    // A heartbeat: the longest time between two of its ticks is the longest the window
    // stayed deaf.
    QElapsedTimer heartbeatClock;
    qint64 lastBeat = 0, longestGap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = heartbeatClock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastBeat);
        lastBeat = now;
    });
    heartbeatClock.start();
    heartbeat.start();
    for (int i = 0; i < 20; ++i)
        app.processEvents(QEventLoop::AllEvents, 5);

    messages.clock.start();
    QTimer::singleShot(0, [&] { window.planner().calculate(); });
    qint64 shownAt = 0;
    QTimer::singleShot(1, [&] {
        c.list->viewport()->repaint(); // the list is on screen when it has been painted
        shownAt = messages.clock.nsecsElapsed();
    });
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300)
        app.processEvents(QEventLoop::AllEvents, 5);

    const int lines = c.list->lineCount();
    std::printf("lines listed:            %d\n", lines);
    std::printf("Yes to list shown:       %.2f ms\n", (shownAt - messages.answeredAt) / 1e6);
    std::printf("longest event gap:       %.2f ms\n", longestGap / 1e6);
    std::printf("peak memory (VmHWM):     %.1f MB\n", peakKilobytes() / 1024.0);
    return lines == 4194304 ? 0 : 1;
}
