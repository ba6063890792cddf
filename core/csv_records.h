#pragma once
// The records of a CSV file or of rows pasted from a spreadsheet, one after the other.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

struct CsvRecord {
    std::vector<std::string> fields;
    std::size_t line = 0; // the line it starts on, counted from 1
};

// A record ends at LF, CR LF or a bare CR outside quotes. A field that starts with a double
// quote runs to the closing quote, line breaks included, "" inside standing for one; text
// after the closing quote up to the separator is kept too. A record holding a tab outside
// quotes is split at tabs (rows pasted from a spreadsheet, whose names may hold commas), any
// other at commas. Fields are as written: neither trimmed nor unguarded (readCsvCell).
class CsvRecords {
public:
    explicit CsvRecords(std::string_view text) : text_(text) {}

    // The next record, false at the end of the text. A blank line is a record of one empty
    // field.
    bool next(CsvRecord& record);

private:
    std::string_view text_;
    std::size_t line_ = 1;
};

} // namespace pelmora
