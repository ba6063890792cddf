#pragma once
// The records of a CSV file or of rows pasted from a spreadsheet, one after the other.

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

struct CsvRecord {
    // Views into the text, or, for a quoted field, into the reader's own copy with "" made
    // one quote: valid until the next record is read.
    std::vector<std::string_view> fields;
    std::size_t fieldCount = 0; // the record's fields, those past the kept ones included
    std::size_t line = 0;       // the line it starts on, counted from 1
};

// A record ends at LF, CR LF or a bare CR outside quotes. A field that starts with a double
// quote runs to the closing quote, line breaks included, "" inside standing for one; text
// after the closing quote up to the separator is kept too. A record holding a tab outside
// quotes is split at tabs (rows pasted from a spreadsheet, whose names may hold commas), any
// other at commas. Fields are as written: neither trimmed nor unguarded (readCsvCell).
//
// Nothing is allocated per field: a line of sixteen million commas costs no more memory than
// its text. Only the first keptFields fields of a record are kept; the others are counted.
class CsvRecords {
public:
    explicit CsvRecords(std::string_view text,
                        std::size_t keptFields = std::numeric_limits<std::size_t>::max())
        : text_(text), keptFields_(keptFields) {}

    // The next record, false at the end of the text. A blank line is a record of one empty
    // field.
    bool next(CsvRecord& record);

private:
    std::string_view text_;
    std::size_t keptFields_;
    std::size_t line_ = 1;
    std::string unquoted_; // the quoted fields of the current record, one after the other
};

} // namespace pelmora
