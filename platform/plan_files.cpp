/*
 * Writes the text report and the CSV of a plan, each through writeFileAtomically with a callback
 * that fills the staging device. The report streams the pieces writeReport hands on: pieces the
 * encoder keeps as they are go out unchanged, and the rest are encoded first. The CSV writes its
 * header, then fills one reused buffer a chunk of rows at a time. Both tell keepGoing how far they
 * have got, and a false answer from it makes the write fail, so the file under the target name
 * stays as it was.
 */
#include "platform/plan_files.h"

#include "core/forms/report.h"
#include "core/forms/subnet_details.h"
#include "core/forms/subnet_listing.h"
#include "platform/system.h"
#include "platform/text_encoding.h"

#include <QIODevice>
#include <QString>

#include <algorithm>
#include <vector>

namespace pelmora {

namespace {

// 65536 rows per chunk, so the buffer's size is bounded however many rows the list has.
constexpr std::uint64_t kRowsPerChunk = 1 << 16;

bool writeCsv(QIODevice& device, const CsvRows& rows,
              const std::function<bool(std::uint64_t)>& keepGoing) {
    if (device.write(rows.header.data(), static_cast<qint64>(rows.header.size())) !=
        static_cast<qint64>(rows.header.size()))
        return false;
    if (rows.count == 0) return true;
    // The buffer is sized for the first chunk, which is the fullest one. With 100000 rows, the
    // first chunk holds 65536 rows and the second holds 34464, and both fit the same buffer.
    std::vector<char> chunk(rows.maxBytes(std::min(kRowsPerChunk, rows.count)));
    for (std::uint64_t first = 0; first < rows.count; first += kRowsPerChunk) {
        const std::uint64_t count = std::min(kRowsPerChunk, rows.count - first);
        // rows.write returns the end of what it wrote, so the difference from the buffer's start
        // is the chunk's length in bytes.
        const auto size = rows.write(chunk.data(), first, count) - chunk.data();
        if (device.write(chunk.data(), size) != size) return false;
        // keepGoing gets a running count of rows: 65536, then 100000 in the example above.
        if (keepGoing && !keepGoing(first + count)) return false;
    }
    return true;
}

} // namespace

bool writeReportFile(const QString& path, const ReportFields& fields, const SubnetListing& list,
                     TextEncoder& encoder, QString* error,
                     const std::function<bool(std::uint64_t)>& keepGoing) {
    // This flag marks that the encoder failed rather than the device, so the error message can
    // name the character set.
    bool encodable = true;
    // This counts bytes before encoding, which matches the units of reportSizeOf.
    std::uint64_t handed = 0;
    const auto write = [&](QIODevice& device) {
        return writeReport(fields, list, [&](std::string_view piece) {
            handed += piece.size();
            if (keepGoing && !keepGoing(handed)) return false;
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
    // When encoding failed, whatever message the atomic write left in error is replaced by one
    // that names the encoder's character set.
    if (writeFileAtomically(path, write, error)) return true;
    if (!encodable && error)
        *error = QStringLiteral("字符集 %1 无法表示报告中的文字")
                     .arg(QString::fromLatin1(encoder.name()));
    return false;
}

std::uint64_t reportSizeOf(const SubnetListing& list) {
    // A fixed allowance added to the list's text, so the estimate is only approximate.
    constexpr std::uint64_t kFigures = 1024;
    return list.textSize() + kFigures;
}

bool writeCsvFile(const QString& path, const CsvRows& rows, QString* error,
                  const std::function<bool(std::uint64_t)>& keepGoing) {
    return writeFileAtomically(
        path, [&](QIODevice& device) { return writeCsv(device, rows, keepGoing); }, error);
}

bool writeCsvFile(const QString& path, const SubnetListing& list, QString* error) {
    // A plan's line numbers fit 32 bits.
    const auto narrow = [](std::uint64_t n) { return static_cast<std::uint32_t>(n); };
    // The lambdas capture list and narrow by reference, so rows is only valid during this call.
    const CsvRows rows{csvHeader(), list.lineCount(),
                       [&](std::uint64_t count) { return csvMaxBytes(narrow(count)); },
                       [&](char* out, std::uint64_t first, std::uint64_t count) {
                           return writeCsvRows(list, out, narrow(first), narrow(count));
                       }};
    return writeCsvFile(path, rows, error);
}

} // namespace pelmora
