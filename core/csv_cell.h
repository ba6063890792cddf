#pragma once
// One cell of the CSV files the program writes and reads back.

#include <string>
#include <string_view>

namespace pelmora {

// Appends cell to a CSV row. A cell that a spreadsheet would run as a formula (one starting
// with =, +, -, @, a tab or a CR) gets a leading ' (the OWASP advice), and so does one that
// is such a cell behind leading 's already, so that readCsvCell gives every cell back as it
// was. Control characters other than tab and line breaks are escaped as terminalText does
// and bytes that are no UTF-8 become U+FFFD: the file is UTF-8. A cell holding a comma, a
// double quote or a line break is quoted, "" standing for ".
void appendCsvCell(std::string& csv, std::string_view cell);

// The cell as it was before appendCsvCell guarded it: one leading ' fewer when the 's are
// followed by a formula's first character.
std::string_view readCsvCell(std::string_view cell);

} // namespace pelmora
