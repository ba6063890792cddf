#include "core/csv_records.h"

namespace pelmora {

namespace {

struct ParsedRecord {
    std::vector<std::string> fields;
    std::size_t length = 0; // bytes taken, its line end included
    std::size_t lines = 0;  // line breaks taken, inside quotes and the one ending it
};

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// One record of text read with separator.
ParsedRecord parseRecord(std::string_view text, char separator) {
    ParsedRecord record;
    record.fields.emplace_back();
    bool quoted = false;
    bool atFieldStart = true;
    std::size_t i = 0;
    // Past a line break at i: CR LF counts once.
    const auto skipLineBreak = [&] {
        i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        ++record.lines;
    };
    while (i < text.size()) {
        const char c = text[i];
        std::string& field = record.fields.back();
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                i += 2;
            } else if (c == '"') {
                quoted = false;
                ++i;
            } else if (isLineBreak(c)) {
                const std::size_t start = i;
                skipLineBreak();
                field.append(text.substr(start, i - start));
            } else {
                field += c;
                ++i;
            }
            continue;
        }
        if (isLineBreak(c)) {
            skipLineBreak();
            break;
        }
        if (c == separator) {
            record.fields.emplace_back();
            atFieldStart = true;
            ++i;
            continue;
        }
        if (c == '"' && atFieldStart)
            quoted = true;
        else
            field += c;
        atFieldStart = false;
        ++i;
    }
    record.length = i;
    return record;
}

} // namespace

bool CsvRecords::next(CsvRecord& record) {
    if (text_.empty()) return false;
    ParsedRecord parsed = parseRecord(text_, '\t');
    if (parsed.fields.size() == 1) parsed = parseRecord(text_, ',');
    record.fields = std::move(parsed.fields);
    record.line = line_;
    line_ += parsed.lines;
    text_.remove_prefix(parsed.length);
    return true;
}

} // namespace pelmora
