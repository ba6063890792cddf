/*
 * Exports a CSV result: exportCsv asks the dialogs service for a path in the current folder, hands
 * the write to writeCsvWithProgress, which runs writeCsvFile inside writeWithProgress under the
 * export title, and then reports through the messages service either a warning built by
 * saveFailedText or a success message naming the path written.
 */
#include "ui/csv_export.h"

#include "core/messages.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "ui/result_export.h"
#include "ui/texts.h"

#include <QDir>

namespace pelmora {

LongWrite writeCsvWithProgress(QWidget* window, const QString& path, const CsvRows& rows) {
    return writeWithProgress(
        window, {QString::fromUtf8(text::kExportCsvTitle), QString::fromUtf8(text::kExporting)},
        rows.count, [&](QString* error, const WriteProgress& progress) {
            return writeCsvFile(path, rows, error, progress);
        });
}

void exportCsv(QWidget* window, const Services& services, const QString& suggestedName,
               const CsvRows& rows) {
    // Without a dialogs service nothing happens, and the export also stops when refuseWhileWriting
    // says so.
    if (!services.dialogs || refuseWhileWriting(window, *services.messages)) return;
    const QString path = services.dialogs->saveFileName(
        window, QString::fromUtf8(text::kExportCsvTitle), QDir::current().filePath(suggestedName),
        QString::fromUtf8(text::kCsvFilter));
    // An empty path means the dialog was dismissed.
    if (path.isEmpty()) return;
    const LongWrite outcome = writeCsvWithProgress(window, path, rows);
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
