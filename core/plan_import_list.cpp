/*
 * Turns pasted text into ImportItems, one for each line with content. Each line is trimmed and
 * split at its first comma into a prefix and an optional name. The first prefix that fails to
 * parse stops the whole parse, and the message carries that line's 1-based number.
 */
#include "core/plan_import_list.h"

#include "core/message_format.h"
#include "core/messages.h"
#include "core/trimmed.h"

namespace pelmora {

std::variant<std::vector<ImportItem>, Message> parseImportList(std::string_view text) {
    // A three-byte mark at the start of the text is dropped before any line is read.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<ImportItem> items;
    std::size_t number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and # lines are counted too, so the number in a message matches the line an editor
        // shows.
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        const auto comma = line.find(',');
        const auto prefix = parseIpPrefix(trimmed(line.substr(0, comma)));
        if (const auto* refused = std::get_if<PrefixRefusal>(&prefix))
            return fillMessage(msg::kLineRefusal, {std::to_string(number), refused->message});
        ImportItem item{std::get<IpPrefix>(prefix), {}};
        if (comma != std::string_view::npos) item.name = trimmed(line.substr(comma + 1));
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace pelmora
