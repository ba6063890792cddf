// Saving onto a full disk. A child process gets a file-size limit (RLIMIT_FSIZE, with
// SIGXFSZ ignored, so a write past the limit fails with EFBIG as on a full disk) and saves
// the largest plan, 4,194,304 subnets, over an earlier file. The save must say it failed and
// why in the system's words, also after a short write, and the earlier file must stay byte
// for byte, with no staging file left beside it.
#include "core/forms/report.h"
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"
#include "platform/plan_files.h"
#include "platform/system.h"
#include "platform/text_encoding.h"
#include "tests/support/row_name.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pelmora;
using pelmora::test::NamedRow;
using pelmora::test::rowName;

namespace {

// How the child's save ended.
enum ChildExit {
    kReportedFailure = 0, // failed, and said why in the system's words
    kClaimedSuccess = 1,
    kSilentFailure = 2, // failed without a reason for the user
    kSetupFailed = 3,
    kVagueFailure = 4, // failed with a reason other than the system's ("Unknown error")
};

// What the system calls a write past the file-size limit, as it would a full disk.
QString limitReason() {
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}

ChildExit judge(const QString& error) {
    if (error.isEmpty()) return kSilentFailure;
    return error.contains(limitReason()) ? kReportedFailure : kVagueFailure;
}

const QByteArray kEarlier = "an earlier file that must survive\r\n" + QByteArray(2000, 'x');

// Every subnet of 10.0.0.0 with 22 subnet bits: about 60 MB of report.
SubnetPlan largestPlan() {
    return std::get<SubnetPlan>(planSubnets("10", "0", "0", "4194304"));
}

// Runs save in a child whose files may grow to limit bytes; returns its exit code, or
// 100 + the signal that ended it.
int saveInChild(rlim_t limit, const std::function<ChildExit()>& save) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(kSetupFailed);
        alarm(120); // a save that hangs ends the child, not the test run
        _exit(save());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

ChildExit writeBytes(const QString& path) {
    QString error;
    if (writeFileAtomically(path, QByteArray(8 << 20, '1'), &error)) return kClaimedSuccess;
    return judge(error);
}

ChildExit writeReport(const QString& path) {
    TextEncoder encoder("UTF-8");
    const SubnetPlan plan = largestPlan();
    QString error;
    if (writeReportFile(path, reportFieldsOf(plan), SubnetListing(plan), encoder, &error))
        return kClaimedSuccess;
    return judge(error);
}

ChildExit writeCsv(const QString& path) {
    QString error;
    if (writeCsvFile(path, SubnetListing(largestPlan()), &error)) return kClaimedSuccess;
    return judge(error);
}

struct FullDiskRow : NamedRow {
    const char* fileName;
    ChildExit (*save)(const QString& path);
    rlim_t limit;
};

class FullDisk : public testing::TestWithParam<FullDiskRow> {};

TEST_P(FullDisk, SaveFailsAndLeavesTheEarlierFileAlone) {
    const FullDiskRow& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QString::fromUtf8(row.fileName));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        ASSERT_EQ(earlier.write(kEarlier), kEarlier.size());
    }

    const int exit = saveInChild(row.limit, [&] { return row.save(path); });
    EXPECT_EQ(exit, kReportedFailure) << "1: claimed success, 2: failed without a reason, "
                                         "3: no file-size limit, 4: a reason not the system's, "
                                         "100+: ended by that signal";

    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(earlier.readAll() == kEarlier) << "the earlier file changed";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QString::fromUtf8(row.fileName)})
        << "a staging file was left behind";
}

const FullDiskRow kFullDiskLargestPlanRows[] = {
    FullDiskRow{{"bytes_no_room"}, "support.dll", writeBytes, 0},
    FullDiskRow{{"bytes_room_for_part"}, "support.dll", writeBytes, 1 << 20},
    FullDiskRow{{"report_no_room"}, kReportFileName, writeReport, 0},
    FullDiskRow{{"report_room_for_the_heading"}, kReportFileName, writeReport, 4096},
    FullDiskRow{{"report_room_for_part_of_the_list"}, kReportFileName, writeReport, 1 << 20},
    FullDiskRow{{"csv_no_room"}, "子网列表.csv", writeCsv, 0},
    FullDiskRow{{"csv_room_for_part_of_the_list"}, "子网列表.csv", writeCsv, 1 << 20},
};

INSTANTIATE_TEST_SUITE_P(LargestPlan, FullDisk, testing::ValuesIn(kFullDiskLargestPlanRows),
                         rowName);

} // namespace
