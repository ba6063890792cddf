#include "plan_files.h"

#include "report.h"
#include "subnet_details.h"
#include "subnet_listing.h"
#include "system.h"
#include "text_encoding.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <vector>

namespace pelmora {

namespace {

constexpr std::uint32_t kRowsPerChunk = 1 << 16;

bool writeCsv(QIODevice& device, const SubnetListing& listing) {
    const std::string header = csvHeader();
    if (device.write(header.data(), static_cast<qint64>(header.size())) !=
        static_cast<qint64>(header.size()))
        return false;
    std::vector<char> chunk(csvMaxBytes(kRowsPerChunk));
    for (std::uint32_t first = 0; first < listing.lineCount(); first += kRowsPerChunk) {
        const std::uint32_t count = std::min(kRowsPerChunk, listing.lineCount() - first);
        const auto size = writeCsvRows(listing, chunk.data(), first, count) - chunk.data();
        if (device.write(chunk.data(), size) != size) return false;
    }
    return true;
}

} // namespace

bool writeReportFile(const QString& path, const ReportFields& fields, const SubnetListing& list,
                     TextEncoder& encoder, QString* error) {
    bool encodable = true;
    const auto write = [&](QIODevice& device) {
        return writeReport(fields, list, [&](std::string_view piece) {
            // The list is ASCII: it goes out as it is, without a round trip through UTF-16.
            if (encoder.keepsAsIs(piece)) {
                const auto size = static_cast<qint64>(piece.size());
                return device.write(piece.data(), size) == size;
            }
            const std::optional<QByteArray> bytes = encoder.encode(piece);
            if (!bytes) {
                encodable = false;
                return false;
            }
            return device.write(*bytes) == bytes->size();
        });
    };
    if (writeFileAtomically(path, write, error)) return true;
    if (!encodable && error)
        *error = QStringLiteral("字符集 %1 无法表示报告中的文字")
                     .arg(QString::fromLatin1(encoder.name()));
    return false;
}

bool writeCsvFile(const QString& path, const SubnetListing& list, QString* error) {
    return writeFileAtomically(
        path, [&list](QIODevice& device) { return writeCsv(device, list); }, error);
}

} // namespace pelmora
