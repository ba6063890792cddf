#pragma once
// A list of existing subnets to import into a plan, as typed or pasted: one "prefix[,name]" a
// line; blank lines and lines starting with # are skipped.

#include "core/message_format.h"
#include "core/plan_edits.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pelmora {

// The items, or the message naming the first line at fault.
std::variant<std::vector<ImportItem>, Message> parseImportList(std::string_view text);

} // namespace pelmora
