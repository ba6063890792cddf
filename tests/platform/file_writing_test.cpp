// Saving over a file: the permission bits a file ends up with under different umasks, and
// the order in which the data, the name and the folder reach the disk. fsync and rename are
// wrapped here so the test sees every call the writer makes.
#include "platform/system.h"
#include "tests/support/row_name.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string>* syncLog = nullptr; // recording while set

template <typename F> F realFunction(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    static const auto real = realFunction<int (*)(int)>("fsync");
    if (syncLog) {
        struct stat st {};
        fstat(fd, &st);
        syncLog->push_back(S_ISDIR(st.st_mode) ? "sync folder" : "sync file");
    }
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto real = realFunction<int (*)(const char*, const char*)>("rename");
    if (syncLog) syncLog->push_back("rename");
    return real(from, to);
}

namespace {

using pelmora::writeFileAtomically;
using pelmora::test::NamedRow;
using pelmora::test::rowName;

enum class Before { Nothing, File, LinkToFile };

struct ModeRow : NamedRow {
    mode_t umask;
    Before before;
    mode_t earlierMode; // of the file saved over, or of the file a link points at
    mode_t expected;
};

const ModeRow kModeRows[] = {
    {{"new_file_umask_022"}, 022, Before::Nothing, 0, 0644},
    {{"new_file_umask_077"}, 077, Before::Nothing, 0, 0600},
    {{"new_file_umask_002"}, 002, Before::Nothing, 0, 0664},
    {{"over_private_umask_022"}, 022, Before::File, 0600, 0600},
    {{"over_private_umask_077"}, 077, Before::File, 0600, 0600},
    {{"over_shared_umask_077"}, 077, Before::File, 0664, 0664},
    {{"over_executable_umask_022"}, 022, Before::File, 0750, 0750},
    {{"over_set_id_drops_it"}, 022, Before::File, 04755, 0755},
    {{"over_link_is_a_new_file"}, 077, Before::LinkToFile, 0644, 0600},
};

class SavedFileMode : public testing::TestWithParam<ModeRow> {
protected:
    void TearDown() override { ::umask(previousUmask_); }
    mode_t previousUmask_ = ::umask(022);
};

mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_mode & 07777;
}

void makeFile(const QString& path, mode_t mode) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

TEST_P(SavedFileMode, KeepsTheEarlierBitsOrFollowsTheUmask) {
    const ModeRow& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("report.txt");
    const QString elsewhere = folder.filePath("elsewhere.txt");
    if (row.before == Before::File) makeFile(path, row.earlierMode);
    if (row.before == Before::LinkToFile) {
        makeFile(elsewhere, row.earlierMode);
        ASSERT_TRUE(QFile::link(elsewhere, path));
    }

    ::umask(row.umask);
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("new"), &error)) << error.toStdString();
    EXPECT_EQ(modeOf(path), row.expected) << std::oct << modeOf(path);
    if (row.before == Before::LinkToFile) {
        EXPECT_EQ(modeOf(elsewhere), row.earlierMode);
    }

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("new"));
}

INSTANTIATE_TEST_SUITE_P(Modes, SavedFileMode, testing::ValuesIn(kModeRows), rowName);

// After a crash the name holds the old file or the complete new one: the data is on disk
// before the rename, and the rename is on disk before the save says it is done.
TEST(SavedFileDurability, DataThenNameThenFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("report.txt");
    std::vector<std::string> log;
    syncLog = &log;
    const bool saved = writeFileAtomically(path, QByteArray("new"));
    syncLog = nullptr;
    ASSERT_TRUE(saved);
    EXPECT_EQ(log, (std::vector<std::string>{"sync file", "rename", "sync folder"}));
}

// A save that fails leaves nothing behind, not even the file the writer started.
TEST(SavedFileDurability, AFailedWriteLeavesNoStagingFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("report.txt");
    QString error;
    EXPECT_FALSE(writeFileAtomically(
        path, [](QIODevice&) { return false; }, &error));
    EXPECT_TRUE(QDir(folder.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// A writer killed while it writes (SIGKILL: no handler of its own runs) leaves the earlier file
// as it was and nothing else, on file systems with unnamed files.
TEST(SavedFileDurability, AKilledWriterLeavesOnlyTheEarlierFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("list.csv");
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("earlier")));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeFileAtomically(path, [](QIODevice& device) {
            device.write("half of the new");
            static_cast<QFile&>(device).flush();
            ::raise(SIGKILL);
            return true;
        });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"list.csv"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "earlier");
}

} // namespace
