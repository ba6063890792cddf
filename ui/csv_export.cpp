#include "ui/csv_export.h"

#include "core/messages.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "ui/result_export.h"
#include "ui/texts.h"

#include <QDir>

namespace pelmora {

void exportCsv(QWidget* window, const Services& services, const QString& suggestedName,
               const CsvRows& rows) {
    if (!services.dialogs) return;
    const QString path = services.dialogs->saveFileName(
        window, QString::fromUtf8(text::kExportCsvTitle), QDir::current().filePath(suggestedName),
        QString::fromUtf8(text::kCsvFilter));
    if (path.isEmpty()) return;
    QString error;
    if (!writeCsvFile(path, rows, &error)) {
        services.messages->warn(window, saveFailedText(path, error),
                                QString::fromUtf8(msg::kErrorTitle));
        return;
    }
    services.messages->inform(window,
                              QString::fromUtf8(text::kExported).arg(QDir::toNativeSeparators(path)),
                              QString::fromUtf8(text::kSuccessTitle));
}

CsvRows csvOfText(std::string csv) {
    return {std::move(csv), 0, {}, {}};
}

} // namespace pelmora
