#pragma once
// Running the built pelmora-cli as a user's shell would: standard output, standard error and
// the exit status, with temporary files and a JSON reader for the tests.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace pelmora::test {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (const char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class TempFile {
public:
    TempFile() {
        char name[] = "/tmp/pelmora-cli-test-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0) close(fd);
        path_ = name;
    }
    ~TempFile() { unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Runs a shell command line, returning its standard output and exit status.
inline CliRun shell(const std::string& commandLine) {
    CliRun run;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (!pipe) return run;
    char buffer[1 << 16];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// pelmora-cli with these arguments; redirect may send its standard output elsewhere, and
// prefix comes before the program (an env command, say). Without a prefix it runs under a
// Chinese locale, whatever the test's own: messages are then Chinese alone.
inline CliRun cli(const std::vector<std::string>& args, const std::string& redirect = "",
                  const std::string& prefix = "") {
    TempFile err;
    std::string line =
        (prefix.empty() ? "env LC_ALL=zh_CN.UTF-8" : prefix) + " " + quoted(PELMORA_CLI);
    for (const auto& arg : args) {
        line += ' ';
        line += quoted(arg);
    }
    CliRun run = shell(line + " 2>" + quoted(err.path()) + " " + redirect);
    run.err = readFile(err.path());
    return run;
}

// Reads a JSON document back with Python's parser and returns what the script prints of it
// (the document is `d`). Empty when no Python is at hand.
inline std::string python(const std::string& json, const std::string& script) {
    TempFile file;
    std::ofstream(file.path(), std::ios::binary) << json;
    const std::string program =
        "import json,sys\nd=json.load(open(sys.argv[1],encoding='utf-8'))\n" + script;
    return shell("python3 -c " + quoted(program) + " " + quoted(file.path())).out;
}

inline bool havePython() {
    return shell("python3 -c 'print(1)' 2>/dev/null").out == "1\n";
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(text.substr(start, end - start));
    if (start < text.size()) result.push_back(text.substr(start));
    return result;
}

} // namespace pelmora::test
