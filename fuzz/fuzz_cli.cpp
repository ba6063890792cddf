// pelmora-cli on a whole command line, run in-process: whatever the words, the exit status is
// one of the four documented ones, standard output and the messages are valid UTF-8 without a
// control character a terminal would obey, and with --json the output is exactly one JSON
// document. The words are the input's texts, cut at "\|" as in every seed (at most 12); a
// text that starts with a NUL, which no command line holds, ends them, and what follows it is
// standard input, for "--needs -". Output past 8 MiB fails as a full disk would (status 3):
// a split of 2^32 subnets is a few keystrokes away, and would run for hours.

#include "fuzz/fuzz_support.h"
#include "fuzz/output_checks.h"

#include "cli/run.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace pelmora;

namespace {

constexpr std::size_t kMaxWords = 12;
constexpr rlim_t kMaxOutput = rlim_t{8} << 20;
constexpr int kExitOutputFailed = 3;

// Files in memory, emptied before every run: standard output, the messages (which libFuzzer's
// own would drown in on a terminal) and standard input.
int outputFile = -1;
int messageFile = -1;
// planfile runs in a folder of its own, emptied after each run; libFuzzer's own files (the
// corpus, findings) are named relative to the folder it was started in.
int planFolderFd = -1;
int startFolderFd = -1;
char planFolder[] = "/tmp/pelmora-fuzz-cli-XXXXXX";

// planfile writes files: only into its own folder. The program makes no folders, so a relative
// name without ".." can only lie there.
bool confinedToPlanFolder(const std::vector<std::string>& words) {
    for (const std::string& word : words)
        if (word.starts_with('/') || word.find("..") != std::string::npos ||
            word.find("=/") != std::string::npos)
            return false;
    return true;
}

void emptyPlanFolder() {
    DIR* folder = opendir(".");
    if (!folder) return;
    while (const dirent* entry = readdir(folder))
        if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
            unlink(entry->d_name);
    closedir(folder);
}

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Output stops at kMaxOutput bytes: "split 2001:db8::/32 4294967296" would write for hours.
    // Past it a write fails (EFBIG; the signal is ignored in each run, as libFuzzer sets its
    // own handler after this) and the program stops with status 3.
    const rlimit outputLimit{kMaxOutput, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &outputLimit) != 0) fuzz::fail("set-up", __FILE__, __LINE__);
    outputFile = memfd_create("pelmora-cli-output", MFD_CLOEXEC);
    messageFile = memfd_create("pelmora-cli-messages", MFD_CLOEXEC);
    const int inputFile = memfd_create("pelmora-cli-input", MFD_CLOEXEC);
    if (outputFile < 0 || messageFile < 0 || inputFile < 0 || dup2(inputFile, STDIN_FILENO) < 0)
        fuzz::fail("set-up", __FILE__, __LINE__);
    close(inputFile);
    if (!mkdtemp(planFolder)) fuzz::fail("set-up", __FILE__, __LINE__);
    std::atexit([] { rmdir(planFolder); }); // emptied after every run
    planFolderFd = open(planFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    startFolderFd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (planFolderFd < 0 || startFolderFd < 0) fuzz::fail("set-up", __FILE__, __LINE__);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::signal(SIGXFSZ, SIG_IGN);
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

    bool planfile = false;
    for (const std::string& word : words)
        planfile = planfile || word == "planfile";
    if (planfile && !confinedToPlanFolder(words)) return 0;
    if (planfile && fchdir(planFolderFd) != 0) fuzz::fail("planfile folder", __FILE__, __LINE__);

    std::vector<const char*> argv{"pelmora-cli"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    const Run run = runCapturing(argv);

    if (planfile) {
        emptyPlanFolder();
        if (fchdir(startFolderFd) != 0) fuzz::fail("start folder", __FILE__, __LINE__);
    }
    FUZZ_CHECK(run.status >= 0 && run.status <= 3);
    FUZZ_CHECK(fuzz::outputIsValidUtf8(run.messages));
    FUZZ_CHECK(fuzz::outputHasNoControls(run.messages, "\n"));
    // Output cut at the limit may end anywhere, in a character too. A plan file past the
    // limit fails to save (status 3) with its answer whole.
    if (run.status == kExitOutputFailed && run.output.size() == kMaxOutput) return 0;
    FUZZ_CHECK(run.status != kExitOutputFailed || planfile);
    FUZZ_CHECK(fuzz::outputIsValidUtf8(run.output));
    // Tabs separate columns and CSV cells, and a CSV cell may hold a line break.
    FUZZ_CHECK(fuzz::outputHasNoControls(run.output, "\t\r\n"));
    if (asksForJson(words)) FUZZ_CHECK(fuzz::outputIsOneJsonDocument(run.output));
    return 0;
}
