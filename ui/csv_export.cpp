#include "ui/csv_export.h"

#include "core/messages.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "ui/result_export.h"
#include "ui/texts.h"

#include <QDir>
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

CsvWrite writeCsvWithProgress(QWidget* window, const QString& path, const CsvRows& rows) {
    std::atomic<bool> cancelled{false};
    std::atomic<std::uint64_t> written{0};
    const std::uint64_t total = rows.count;
    const auto keepGoing = [&](std::uint64_t done) {
        written = done;
        return !cancelled;
    };
    CsvWrite outcome;
    std::atomic<bool> finished{false};
    // The window thread only shows progress and answers the keys while another writes: a
    // list of 16,777,216 subnets takes seconds to write.
    std::thread writer([&] {
        outcome.written = writeCsvFile(path, rows, &outcome.error, keepGoing);
        finished = true;
    });
    QProgressDialog progress(QString::fromUtf8(text::kExporting), QString::fromUtf8(text::kCancel),
                             0, kProgressSteps, window);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(QString::fromUtf8(text::kExportCsvTitle));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kQuietMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { cancelled = true; });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (finished) return loop.quit();
        if (total > 0) progress.setValue(static_cast<int>(written * kProgressSteps / total));
    });
    poll.start(20);
    if (!finished) loop.exec();
    // The loop also ends when the program is asked to quit: the write stops then, unfinished.
    if (!finished) cancelled = true;
    writer.join();
    outcome.cancelled = cancelled && !outcome.written;
    return outcome;
}

void exportCsv(QWidget* window, const Services& services, const QString& suggestedName,
               const CsvRows& rows) {
    if (!services.dialogs) return;
    const QString path = services.dialogs->saveFileName(
        window, QString::fromUtf8(text::kExportCsvTitle), QDir::current().filePath(suggestedName),
        QString::fromUtf8(text::kCsvFilter));
    if (path.isEmpty()) return;
    const CsvWrite outcome = writeCsvWithProgress(window, path, rows);
    if (outcome.cancelled) return; // the earlier file, if any, is as it was
    if (!outcome.written) {
        services.messages->warn(window, saveFailedText(path, outcome.error),
                                QString::fromUtf8(msg::kErrorTitle.chinese));
        return;
    }
    services.messages->inform(
        window, QString::fromUtf8(text::kExported).arg(QDir::toNativeSeparators(path)),
        QString::fromUtf8(text::kSuccessTitle));
}

CsvRows csvOfText(std::string csv) {
    return {std::move(csv), 0, {}, {}};
}

} // namespace pelmora
