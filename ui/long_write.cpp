#include "ui/long_write.h"

#include "ui/texts.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <thread>

namespace pelmora {

namespace {

// A write shorter than this shows no progress at all.
constexpr int kQuietMs = 300;
constexpr int kProgressSteps = 1000;

} // namespace

LongWrite writeWithProgress(QWidget* window, const QString& title, const QString& label,
                            std::uint64_t total, const Writer& write) {
    std::atomic<bool> cancelled{false};
    std::atomic<std::uint64_t> done{0};
    const KeepGoing keepGoing = [&](std::uint64_t now) {
        done = now;
        return !cancelled;
    };
    LongWrite outcome;
    std::atomic<bool> finished{false};
    // The window thread only shows progress and answers the keys while another writes: a
    // list of 16,777,216 subnets takes seconds to write.
    std::thread writer([&] {
        outcome.written = write(keepGoing, &outcome.error);
        finished = true;
    });
    QProgressDialog progress(label, QString::fromUtf8(text::kCancel), 0, kProgressSteps, window);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kQuietMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { cancelled = true; });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (finished) return loop.quit();
        if (total > 0) progress.setValue(static_cast<int>(done * kProgressSteps / total));
    });
    poll.start(20);
    if (!finished) loop.exec();
    // The loop also ends when the program is asked to quit: the write stops then, unfinished.
    if (!finished) cancelled = true;
    writer.join();
    outcome.cancelled = cancelled && !outcome.written;
    return outcome;
}

} // namespace pelmora
