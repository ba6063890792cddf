#include "cli/block_list.h"

#include "core/cidr_blocks.h"
#include "core/message_format.h"
#include "core/messages.h"
#include "core/terminal_text.h"
#include "core/trimmed.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::cli {

namespace {

// Reads standard input a block at a time and hands each line (without its line end) to take,
// until take says stop. Returns the errno of a failed read, else 0.
template <typename Take> int forEachInputLine(Take take) {
    std::string pending;
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        std::string_view data(block, static_cast<std::size_t>(got));
        for (std::size_t newline; (newline = data.find('\n')) != std::string_view::npos;) {
            const std::string_view piece = data.substr(0, newline);
            data.remove_prefix(newline + 1);
            const bool goOn = pending.empty() ? take(piece) : take(pending.append(piece));
            pending.clear();
            if (!goOn) return 0;
        }
        pending.append(data);
    }
    if (!pending.empty()) take(pending);
    return 0;
}

} // namespace

std::variant<std::vector<IpPrefix>, BlockListRefusal>
readBlockList(const std::vector<std::string>& words) {
    std::vector<IpPrefix> prefixes;
    // From a file, room for about a prefix per 8 bytes is reserved at once: a growing list
    // would be copied again and again, and room never filled costs no memory.
    struct stat input {};
    if (words.empty() && fstat(STDIN_FILENO, &input) == 0 && S_ISREG(input.st_mode))
        prefixes.reserve(static_cast<std::size_t>(input.st_size) / 8 + 1);
    if (auto refused = forEachBlock(words, [&](const IpPrefix& prefix) {
            prefixes.push_back(prefix);
            return true;
        }))
        return *refused;
    return prefixes;
}

std::optional<BlockListRefusal> forEachBlock(const std::vector<std::string>& words,
                                             const std::function<bool(const IpPrefix&)>& take) {
    for (const std::string& word : words) {
        auto block = parseBlock(word);
        if (const auto* refusal = std::get_if<BlockRefusal>(&block))
            return BlockListRefusal{
                fillMessage(msg::kWordRefusal, {quotedText(word), refusal->message})};
        if (!take(std::get<IpPrefix>(block))) return std::nullopt;
    }
    if (!words.empty()) return std::nullopt;

    std::optional<BlockListRefusal> refused;
    std::size_t lineNumber = 0;
    const int error = forEachInputLine([&](std::string_view line) {
        ++lineNumber;
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) return true;
        auto block = parseBlock(line);
        if (const auto* refusal = std::get_if<BlockRefusal>(&block)) {
            refused = BlockListRefusal{
                fillMessage(msg::kLineRefusal, {std::to_string(lineNumber), refusal->message})};
            return false;
        }
        return take(std::get<IpPrefix>(block));
    });
    if (refused) return refused;
    if (error != 0)
        return BlockListRefusal{std::string("无法读取标准输入：") + std::strerror(error)};
    return std::nullopt;
}

} // namespace pelmora::cli
