#pragma once
// The plan's two files: the text report and the CSV of every subnet. Each is written
// completely beside its path, then put in the path's place in one step; on failure nothing
// under that name changes and error says why.

class QString;

namespace pelmora {

class SubnetListing;
class TextEncoder;
struct ReportFields;

bool writeReportFile(const QString& path, const ReportFields& fields, const SubnetListing& list,
                     TextEncoder& encoder, QString* error);

bool writeCsvFile(const QString& path, const SubnetListing& list, QString* error);

} // namespace pelmora
