#include "cli/block_list.h"

#include "core/cidr_blocks.h"
#include "core/message_format.h"
#include "core/messages.h"
#include "core/quick_block_line.h"
#include "core/terminal_text.h"
#include "core/trimmed.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::cli {

namespace {

// Large enough that a million lines take a few dozen reads; a longer line grows it.
constexpr std::size_t kReadBlock = std::size_t{1} << 20;

BlockListRefusal lineRefusal(std::size_t lineNumber, const Message& message) {
    return {fillMessage(msg::kLineRefusal, {std::to_string(lineNumber), message})};
}

// Reads standard input a block at a time and hands each prefix to take, until take says stop.
// Plain IPv4 lines are read in place by scanQuickLine; any other line goes to parseBlock, which
// names what is wrong.
template <typename Take> std::optional<BlockListRefusal> forEachInputBlock(Take take) {
    std::vector<char> buffer(kReadBlock + 1); // one more for the '\n' a last line may lack
    std::size_t carried = 0;                  // the start of a line not yet ended, moved ahead
    std::size_t lineNumber = 0;
    for (bool atEnd = false; !atEnd;) {
        if (carried == buffer.size() - 1) buffer.resize(buffer.size() * 2);
        const ssize_t got =
            ::read(STDIN_FILENO, buffer.data() + carried, buffer.size() - 1 - carried);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            return BlockListRefusal{
                {std::string("无法读取标准输入：") + std::strerror(errno),
                 std::string("cannot read standard input: ") + std::strerror(errno)}};
        std::size_t filled = carried + static_cast<std::size_t>(got);
        atEnd = got == 0;
        if (atEnd && filled > 0 && buffer[filled - 1] != '\n') buffer[filled++] = '\n';

        const char* const data = buffer.data();
        const char* end = data + filled; // past the last '\n': every line before it is whole
        while (end > data && end[-1] != '\n')
            --end;
        for (const char* line = data; line < end;) {
            ++lineNumber;
            const QuickLine quick = scanQuickLine(line);
            if (quick.kind != QuickLine::Kind::Other) {
                line = quick.next;
                if (quick.kind == QuickLine::Kind::Prefix &&
                    !take(IpPrefix{IpFamily::V4, U128{quick.network}, quick.length}))
                    return std::nullopt;
                continue;
            }
            const auto* newline = static_cast<const char*>(
                std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
            std::string_view text(line, static_cast<std::size_t>(newline - line));
            line = newline + 1;
            text = trimmed(text.substr(0, text.find('#')));
            if (text.empty()) continue;
            auto block = parseBlock(text);
            if (const auto* refusal = std::get_if<BlockRefusal>(&block))
                return lineRefusal(lineNumber, refusal->message);
            if (!take(std::get<IpPrefix>(block))) return std::nullopt;
        }
        carried = static_cast<std::size_t>(data + filled - end);
        std::memmove(buffer.data(), end, carried);
    }
    return std::nullopt;
}

template <typename Take>
std::optional<BlockListRefusal> forEachListed(const std::vector<std::string>& words, Take take) {
    if (words.empty()) return forEachInputBlock(take);
    for (const std::string& word : words) {
        auto block = parseBlock(word);
        if (const auto* refusal = std::get_if<BlockRefusal>(&block))
            return BlockListRefusal{
                fillMessage(msg::kWordRefusal, {quotedText(word), refusal->message})};
        if (!take(std::get<IpPrefix>(block))) return std::nullopt;
    }
    return std::nullopt;
}

// From a file, room for about a prefix per 12 bytes is reserved at once: a growing list would
// be copied again and again, and room never filled costs no memory.
std::size_t expectedLines(const std::vector<std::string>& words) {
    struct stat input {};
    if (words.empty() && fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode))
        return static_cast<std::size_t>(input.st_size) / 12 + 1;
    return words.size();
}

} // namespace

std::variant<std::vector<IpPrefix>, BlockListRefusal>
readBlockList(const std::vector<std::string>& words) {
    std::vector<IpPrefix> prefixes;
    prefixes.reserve(expectedLines(words));
    if (auto refused = forEachListed(words, [&](const IpPrefix& prefix) {
            prefixes.push_back(prefix);
            return true;
        }))
        return *refused;
    return prefixes;
}

std::variant<PrefixList, BlockListRefusal> readPrefixList(const std::vector<std::string>& words) {
    PrefixList prefixes;
    prefixes.reserve(expectedLines(words));
    if (auto refused = forEachListed(words, [&](const IpPrefix& prefix) {
            prefixes.add(prefix);
            return true;
        }))
        return *refused;
    return prefixes;
}

std::variant<bool, BlockListRefusal> allHeldBy(const IpPrefix& within,
                                               const std::vector<std::string>& words) {
    bool all = true;
    if (auto refused = forEachListed(words, [&](const IpPrefix& item) {
            all = holds(within, item);
            return all;
        }))
        return *refused;
    return all;
}

} // namespace pelmora::cli
