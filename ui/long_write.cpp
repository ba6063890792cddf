#include "ui/long_write.h"

#include "platform/message_box.h"
#include "ui/texts.h"

#include <QAction>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <thread>

namespace pelmora {

namespace {

// A write shorter than this shows no progress at all.
constexpr int kQuietMs = 300;
constexpr int kProgressSteps = 1000;
constexpr int kPollMs = 20;

// The write under way, seen from the window thread.
struct UnderWay {
    QPointer<QWidget> window;
    std::atomic<bool>* cancelled;
};

UnderWay* underWay = nullptr;
// A quit the user agreed to, which may still be refused by a window: the write goes on.
bool quitAgreed = false;
QPointer<QAction> quitAction;

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

bool askedToCancel(QWidget* window, MessageBoxes& messages, const QString& question) {
    return messages.show(window, question, MessageIcon::Warning, MessageButtons::YesNo,
                         fromUtf8(text::kHintTitle)) == MessageAnswer::Yes;
}

} // namespace

LongWrite writeWithProgress(QWidget* window, const WriteCaptions& captions, std::uint64_t total,
                            const FileWrite& write) {
    LongWrite outcome;
    if (underWay) {
        outcome.error = fromUtf8(text::kWriteUnderWay);
        return outcome;
    }
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::atomic<std::uint64_t> done{0};
    UnderWay registered{window, &cancelled};
    underWay = &registered;
    // The window thread only shows progress and answers the keys while another writes.
    std::thread writer([&] {
        outcome.written = write(&outcome.error, [&](std::uint64_t soFar) {
            done = soFar;
            return !cancelled;
        });
        finished = true;
    });
    // Not modal: the program's windows stay open to the keyboard and to the window manager,
    // so 退出 and closing a window reach them (and ask) while the file is written.
    QProgressDialog progress(captions.label, fromUtf8(text::kCancel), 0, kProgressSteps, window);
    progress.setObjectName(QLatin1String(kWriteProgressName));
    progress.setWindowTitle(captions.title);
    progress.setWindowModality(Qt::NonModal);
    progress.setMinimumDuration(kQuietMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    if (quitAction) progress.addAction(quitAction);
    const auto cancel = [&] { cancelled = true; };
    QObject::connect(&progress, &QProgressDialog::canceled, cancel);
    QObject::connect(&progress, &QDialog::rejected, cancel); // Escape
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (finished) return loop.quit();
        if (total > 0)
            progress.setValue(
                static_cast<int>(std::min(done.load(), total) * kProgressSteps / total));
    });
    poll.start(kPollMs);
    if (!finished) loop.exec();
    // The loop also ends when the program quits: the write stops then, unfinished.
    if (!finished) cancelled = true;
    writer.join();
    underWay = nullptr;
    outcome.cancelled = cancelled && !outcome.written;
    if (outcome.cancelled) outcome.error.clear();
    return outcome;
}

bool writeUnderWay(const QWidget* window) {
    if (!underWay || *underWay->cancelled || quitAgreed) return false;
    return !window || (underWay->window && underWay->window->window() == window);
}

bool refuseWhileWriting(QWidget* window, MessageBoxes& messages) {
    if (!underWay) return false;
    messages.inform(window, fromUtf8(text::kWriteUnderWay), fromUtf8(text::kHintTitle));
    return true;
}

bool mayCancelWrites(QWidget* window, MessageBoxes& messages, const QString& question,
                     const QWidget* within) {
    if (!writeUnderWay(within)) return true;
    if (!askedToCancel(window, messages, question)) return false;
    cancelWrites();
    return true;
}

QuitAnswer::QuitAnswer(QWidget* window, MessageBoxes& messages, const QString& question)
    : agreed_(!writeUnderWay() || askedToCancel(window, messages, question)) {
    if (agreed_) quitAgreed = true;
}

QuitAnswer::~QuitAnswer() {
    if (agreed_) quitAgreed = false;
}

void QuitAnswer::cancel() {
    if (agreed_) cancelWrites();
}

bool isWriteProgress(const QWidget* window) {
    return window && window->objectName() == QLatin1String(kWriteProgressName);
}

void cancelWrites() {
    if (underWay) *underWay->cancelled = true;
}

void setQuitAction(QAction* quit) {
    quitAction = quit;
}

} // namespace pelmora
