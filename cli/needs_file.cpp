/*
 * Reads a whole --needs file, or standard input for "-", into one string with a size cap. Open and
 * read failures become two-language messages that name the file and give the system's reason.
 */
#include "cli/needs_file.h"

#include "core/file_names.h"
#include "core/host_needs.h"
#include "core/terminal_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace pelmora::cli {

namespace {

NeedsFileError cannotRead(const std::string& name, int error) {
    // strerror speaks the C locale's English: the reason goes in both.
    const std::string reason = std::strerror(error);
    return {{"无法读取子网需求文件 " + quotedText(name) + "：" + reason,
             "cannot read the needs file " + quotedText(name) + ": " + reason}};
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::variant<std::string, NeedsFileError> readNeedsFile(const std::string& name) {
    // opened owns only a file this function opened itself. stdin is used through the raw pointer
    // and is never closed.
    std::unique_ptr<std::FILE, FileCloser> opened;
    std::FILE* file = stdin;
    if (name != "-") {
        opened.reset(openStreamNamed(name, "rb"));
        if (!opened) return cannotRead(name, errno);
        file = opened.get();
    }
    std::string text;
    char block[1 << 16];
    while (true) {
        const std::size_t got = std::fread(block, 1, sizeof block, file);
        text.append(block, got);
        // The cap is checked after each block, so at most one block beyond kMaxNeedsTextBytes is
        // ever held in memory.
        if (text.size() > kMaxNeedsTextBytes)
            return NeedsFileError{{"子网需求文件 " + quotedText(name) + " 过大，最多16 MB",
                                   "the needs file " + quotedText(name) + " is larger than 16 MB"}};
        // A short read ends the loop at end of file and on error alike; ferror below tells the two
        // apart.
        if (got < sizeof block) break;
    }
    // errno can still be 0 after a failed read, so EIO stands in to give strerror a reason to
    // name.
    if (std::ferror(file)) return cannotRead(name, errno ? errno : EIO);
    return text;
}

} // namespace pelmora::cli
