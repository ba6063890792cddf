#pragma once
// The plan's two files: the text report and the CSV of every subnet. Each is written
// completely beside its path, then put in the path's place in one step; on failure nothing
// under that name changes and error says why.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class QString;

namespace pelmora {

class SubnetListing;
class TextEncoder;
struct ReportFields;

// keepGoing, when given, is told the bytes of the report handed on so far (before encoding;
// reportSizeOf's units) after each piece; false stops the write, which then fails.
bool writeReportFile(const QString& path, const ReportFields& fields, const SubnetListing& list,
                     TextEncoder& encoder, QString* error,
                     const std::function<bool(std::uint64_t written)>& keepGoing = {});
// About what a report of list hands on: the list's text, with a little for the figures.
std::uint64_t reportSizeOf(const SubnetListing& list);

bool writeCsvFile(const QString& path, const SubnetListing& list, QString* error);

// Any list's CSV, its rows made a chunk at a time by the list.
struct CsvRows {
    std::string header; // with its byte-order mark and CR LF
    std::uint64_t count = 0;
    std::function<std::size_t(std::uint64_t count)> maxBytes;
    std::function<char*(char* out, std::uint64_t first, std::uint64_t count)> write;
};
// keepGoing, when given, is told the rows written so far after each chunk (on the thread that
// writes); false stops the write, which then fails with nothing written.
bool writeCsvFile(const QString& path, const CsvRows& rows, QString* error,
                  const std::function<bool(std::uint64_t written)>& keepGoing = {});

} // namespace pelmora
