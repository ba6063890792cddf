// pelmora-cli on a whole command line, run in-process: whatever the words, the exit status is
// one of the four documented ones, standard output and the messages are valid UTF-8 without a
// control character a terminal would obey, and with --json the output is exactly one JSON
// document. The words are the input's texts, cut at "\|" as in every seed (at most 12); a
// text that starts with a NUL, which no command line holds, ends them, and what follows it is
// standard input, for "--needs -".

#include "fuzz/fuzz_support.h"
#include "fuzz/json_check.h"

#include "cli/run.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace pelmora;

namespace {

constexpr std::size_t kMaxWords = 12;

// Files in memory, emptied before every run: standard output, the messages (which libFuzzer's
// own would drown in on a terminal) and standard input.
int outputFile = -1;
int messageFile = -1;

void empty(int fd) {
    ftruncate(fd, 0);
    lseek(fd, 0, SEEK_SET);
}

std::string contents(int fd) {
    const off_t size = lseek(fd, 0, SEEK_CUR);
    std::string text(static_cast<std::size_t>(size), '\0');
    FUZZ_CHECK(pread(fd, text.data(), text.size(), 0) == size);
    return text;
}

// Standard input holds input, from its start.
void setStandardInput(const std::string& input) {
    empty(STDIN_FILENO);
    FUZZ_CHECK(write(STDIN_FILENO, input.data(), input.size()) == ssize_t(input.size()));
    clearerr(stdin);
    FUZZ_CHECK(std::fseek(stdin, 0, SEEK_SET) == 0);
}

struct Run {
    int status = -1;
    std::string output, messages;
};

Run runCapturing(const std::vector<const char*>& argv) {
    empty(outputFile);
    empty(messageFile);
    Run run;
    run.status = cli::run(static_cast<int>(argv.size()), argv.data(), outputFile, messageFile);
    run.output = contents(outputFile);
    run.messages = contents(messageFile);
    return run;
}

// As the program reads its words: "--json" or "-j" asks for JSON unless it comes after "--"
// or is the file name after "--needs" (a file may be called "-j").
bool asksForJson(const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "--") return false;
        if (words[i] == "--needs")
            ++i;
        else if (words[i] == "--json" || words[i] == "-j")
            return true;
    }
    return false;
}

// No control character but those allowed (C0, DEL, and C1 as UTF-8), so nothing in it can
// steer a terminal.
bool noControls(std::string_view text, std::string_view allowed) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 || c == 0x7F) && allowed.find(text[i]) == std::string_view::npos)
            return false;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outputFile = memfd_create("pelmora-cli-output", MFD_CLOEXEC);
    messageFile = memfd_create("pelmora-cli-messages", MFD_CLOEXEC);
    const int inputFile = memfd_create("pelmora-cli-input", MFD_CLOEXEC);
    if (outputFile < 0 || messageFile < 0 || inputFile < 0 || dup2(inputFile, STDIN_FILENO) < 0)
        fuzz::fail("set-up", __FILE__, __LINE__);
    close(inputFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> words;
    while (in.remaining_bytes() > 0 && words.size() < kMaxWords) {
        std::string word = in.ConsumeRandomLengthString();
        if (word.starts_with('\0')) break; // no command line holds it: standard input follows
        words.push_back(std::move(word));
    }
    // A word ends at its first NUL, as it does on a real command line.
    for (std::string& word : words)
        word.resize(std::char_traits<char>::length(word.c_str()));
    setStandardInput(in.ConsumeRemainingBytesAsString());

    std::vector<const char*> argv{"pelmora-cli"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    const Run run = runCapturing(argv);

    FUZZ_CHECK(run.status >= 0 && run.status <= 3);
    FUZZ_CHECK(fuzz::isValidUtf8(run.output));
    FUZZ_CHECK(fuzz::isValidUtf8(run.messages));
    // Tabs separate columns and CSV cells, and a CSV cell may hold a line break.
    FUZZ_CHECK(noControls(run.output, "\t\r\n"));
    FUZZ_CHECK(noControls(run.messages, "\n"));
    if (asksForJson(words)) FUZZ_CHECK(fuzz::isOneJsonDocument(run.output));
    return 0;
}
