#include "core/csv_records.h"

namespace pelmora {

namespace {

// A field before it is a view: where it lies in the text or in the unquoted copy, which may
// still move while the record is read.
struct FieldSpan {
    std::size_t start = 0;
    std::size_t size = 0;
    bool unquoted = false;
};

struct ParsedRecord {
    std::vector<FieldSpan> kept;
    std::size_t count = 0;  // fields, kept or not
    std::size_t length = 0; // bytes taken, its line end included
    std::size_t lines = 0;  // line breaks taken, inside quotes and the one ending it
};

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// One record of text read with separator; quoted fields are copied to the end of unquoted.
ParsedRecord parseRecord(std::string_view text, char separator, std::size_t keptFields,
                         std::string& unquoted) {
    ParsedRecord record;
    std::size_t i = 0;
    // The length of a line break at i: CR LF counts once.
    const auto lineBreakAt = [&](std::size_t at) {
        return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    };
    const auto plainEnd = [&](std::size_t from) { // the end of unquoted text from "from"
        while (from < text.size() && text[from] != separator && !isLineBreak(text[from]))
            ++from;
        return from;
    };
    for (;;) {
        FieldSpan field{i, 0, false};
        if (i < text.size() && text[i] == '"') {
            // Room for the rest of the text at once: growing by doubling would hold twice it.
            if (unquoted.capacity() < unquoted.size() + text.size() - i)
                unquoted.reserve(unquoted.size() + text.size() - i);
            field = {unquoted.size(), 0, true};
            for (++i; i < text.size();) {
                std::size_t run = i;
                while (run < text.size() && text[run] != '"' && !isLineBreak(text[run]))
                    ++run;
                unquoted.append(text.substr(i, run - i));
                i = run;
                if (i == text.size()) break;
                if (isLineBreak(text[i])) {
                    const std::size_t length = static_cast<std::size_t>(lineBreakAt(i));
                    unquoted.append(text.substr(i, length));
                    i += length;
                    ++record.lines;
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    unquoted += '"';
                    i += 2;
                } else {
                    ++i; // the closing quote: what follows it up to the separator is kept
                    const std::size_t end = plainEnd(i);
                    unquoted.append(text.substr(i, end - i));
                    i = end;
                    break;
                }
            }
            field.size = unquoted.size() - field.start;
        } else {
            i = plainEnd(i);
            field.size = i - field.start;
        }
        if (record.count++ < keptFields) record.kept.push_back(field);
        if (i < text.size() && text[i] == separator) {
            ++i;
            continue;
        }
        if (i < text.size()) {
            i += static_cast<std::size_t>(lineBreakAt(i));
            ++record.lines;
        }
        break;
    }
    record.length = i;
    return record;
}

} // namespace

bool CsvRecords::next(CsvRecord& record) {
    if (text_.empty()) return false;
    unquoted_.clear();
    ParsedRecord parsed = parseRecord(text_, '\t', keptFields_, unquoted_);
    if (parsed.count == 1) {
        unquoted_.clear();
        parsed = parseRecord(text_, ',', keptFields_, unquoted_);
    }
    record.fields.clear();
    for (const FieldSpan& field : parsed.kept)
        record.fields.push_back(
            (field.unquoted ? std::string_view(unquoted_) : text_).substr(field.start, field.size));
    record.fieldCount = parsed.count;
    record.line = line_;
    line_ += parsed.lines;
    text_.remove_prefix(parsed.length);
    return true;
}

} // namespace pelmora
