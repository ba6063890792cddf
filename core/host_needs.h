#pragma once
// Reading host needs from text: pasted spreadsheet rows, a CSV or tab-separated file, and
// the command line's NAME=HOSTS operands.

#include "core/message_format.h"
#include "core/vlsm.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pelmora {

// The most text of needs read at once, a file or a paste: 65,536 needs never take that much.
inline constexpr std::size_t kMaxNeedsTextBytes = std::size_t{16} << 20;

struct NeedsRefusal {
    Message message; // names the line or operand at fault
};

// One need a record, "name<TAB>hosts" or "name,hosts", read as CsvRecords reads them (quoted
// fields may hold line breaks; LF, CR LF and a bare CR end a record). A record of one field is
// hosts without a name. Blank records are skipped and a UTF-8 byte-order mark is accepted. A
// name is read back as the program's CSV wrote it (readCsvCell): "'=x" is the need "=x". The
// first record is taken for a header and skipped when its hosts field holds no digit at all
// ("名称,主机数"); any other hosts field that is no whole number above 0 is refused, naming
// the line its record starts on.
std::variant<std::vector<HostNeed>, NeedsRefusal> parseNeeds(std::string_view text);

// "HOSTS" or "NAME=HOSTS" (split at the last "=", so a name may hold one). Empty when the
// hosts are no whole number above 0; the caller names the operand as it shows it.
std::optional<HostNeed> parseNeedOperand(std::string_view operand);

// The hosts text of one need, as typed in a table cell: a whole number above 0, its digits
// plain or grouped ("1,000").
std::optional<std::uint64_t> readHosts(std::string_view text);

} // namespace pelmora
