// pelmora-cli on a whole command line, run in-process: whatever the words, the exit status is
// one of the four documented ones, standard output is valid UTF-8, and with --json it is
// exactly one JSON document. The words are the input's texts, cut at "\|" as in every seed.

#include "fuzz/fuzz_support.h"
#include "fuzz/json_check.h"

#include "cli/run.h"

#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using namespace pelmora;

namespace {

constexpr std::size_t kMaxWords = 12;

int outputFile = -1;
int quietFd = -1; // the program's messages: libFuzzer's own would drown in them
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

// Standard output of one run: a file in memory, emptied before every run.
std::string runCapturingOutput(const std::vector<const char*>& argv, int& status) {
    ftruncate(outputFile, 0);
    lseek(outputFile, 0, SEEK_SET);
    status = cli::run(static_cast<int>(argv.size()), argv.data(), outputFile, quietFd);
    const off_t size = lseek(outputFile, 0, SEEK_CUR);
    std::string output(static_cast<std::size_t>(size), '\0');
    FUZZ_CHECK(pread(outputFile, output.data(), output.size(), 0) == size);
    return output;
}

// As the program reads its words: "--json" or "-j" asks for JSON unless it comes after "--".
bool asksForJson(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        if (word == "--") return false;
        if (word == "--json" || word == "-j") return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outputFile = memfd_create("pelmora-cli-output", MFD_CLOEXEC);
    quietFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (outputFile < 0 || quietFd < 0 || !mkdtemp(planFolder))
        fuzz::fail("set-up", __FILE__, __LINE__);
    std::atexit([] { rmdir(planFolder); }); // emptied after every run
    planFolderFd = open(planFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    startFolderFd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (planFolderFd < 0 || startFolderFd < 0) fuzz::fail("set-up", __FILE__, __LINE__);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    std::vector<std::string> words;
    while (in.remaining_bytes() > 0 && words.size() < kMaxWords)
        words.push_back(in.ConsumeRandomLengthString());
    // A word ends at its first NUL, as it does on a real command line.
    for (std::string& word : words)
        word.resize(std::char_traits<char>::length(word.c_str()));

    bool planfile = false;
    for (const std::string& word : words)
        planfile = planfile || word == "planfile";
    if (planfile && !confinedToPlanFolder(words)) return 0;
    if (planfile && fchdir(planFolderFd) != 0) fuzz::fail("planfile folder", __FILE__, __LINE__);

    std::vector<const char*> argv{"pelmora-cli"};
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    int status = -1;
    const std::string output = runCapturingOutput(argv, status);

    if (planfile) {
        emptyPlanFolder();
        if (fchdir(startFolderFd) != 0) fuzz::fail("start folder", __FILE__, __LINE__);
    }
    FUZZ_CHECK(status >= 0 && status <= 3);
    FUZZ_CHECK(fuzz::isValidUtf8(output));
    if (asksForJson(words)) FUZZ_CHECK(fuzz::isOneJsonDocument(output));
    return 0;
}
