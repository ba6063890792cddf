/*
 * Writes and reads back single CSV cells: appendCsvCell cleans the bytes, guards formula-like text
 * with a leading quote and quotes the cell when needed, and readCsvCell drops that guard again.
 */
#include "core/csv_cell.h"

#include "core/terminal_text.h"
#include "core/utf8.h"

namespace pelmora {

namespace {

bool startsFormula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// A formula's first character behind any number of 's (none included).
bool looksLikeGuardedFormula(std::string_view cell) {
    // Empty text or text made only of quotes is no formula: "'''=1" is one, "''" is not.
    const auto first = cell.find_first_not_of('\'');
    return first != std::string_view::npos && startsFormula(cell[first]);
}

// The cell's bytes as the file holds them: UTF-8, no control characters but tab and line breaks.
std::string cleaned(std::string_view cell) {
    std::string text;
    text.reserve(cell.size());
    while (!cell.empty()) {
        const std::size_t length = utf8SequenceLength(cell);
        // A byte that starts no UTF-8 sequence is replaced on its own, and reading resumes at the
        // next byte.
        if (length == 0) {
            text += "\xEF\xBF\xBD"; // U+FFFD
            cell.remove_prefix(1);
            continue;
        }
        const std::string_view character = cell.substr(0, length);
        const auto lead = static_cast<unsigned char>(character.front());
        // These four are written as they stand, even where terminalText would change them.
        const bool keep = lead == '\t' || lead == '\n' || lead == '\r' || lead == '\\';
        if (!keep && terminalText(character) != character)
            text += terminalText(character);
        else
            text += character;
        cell.remove_prefix(length);
    }
    return text;
}

} // namespace

void appendCsvCell(std::string& csv, std::string_view cell) {
    std::string text = cleaned(cell);
    // Guarding after cleaning tests the bytes actually written; "'=x" becomes "''=x", which
    // readCsvCell gives back as "'=x".
    if (looksLikeGuardedFormula(text)) text.insert(0, 1, '\'');
    if (text.find_first_of(",\"\t\r\n") == std::string::npos) {
        csv += text;
        return;
    }
    csv += '"';
    for (const char c : text)
        csv.append(c == '"' ? 2 : 1, c);
    csv += '"';
}

std::string_view readCsvCell(std::string_view cell) {
    if (cell.starts_with('\'') && looksLikeGuardedFormula(cell)) cell.remove_prefix(1);
    return cell;
}

} // namespace pelmora
