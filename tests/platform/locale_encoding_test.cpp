// The report's character set under the locales users actually run: plain C, C.UTF-8 and
// Debian's Chinese ones, built by make_locales.sh into a folder of the build (LOCPATH), so
// nothing on the system changes. Each saves the worked example and compares its bytes.
#include "core/forms/report.h"
#include "core/forms/subnet_listing.h"
#include "core/forms/subnet_plan.h"
#include "platform/plan_files.h"
#include "platform/text_encoding.h"
#include "tests/support/row_name.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace pelmora;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fixture(const char* name) {
    return readAll(QStringLiteral(PELMORA_FIXTURE_DIR "/") + QLatin1String(name));
}

// The locale of LC_ALL, from the test's own locale folder, for the lifetime of the object.
class LocaleScope {
public:
    explicit LocaleScope(const std::string& name) {
        ::setenv("LOCPATH", PELMORA_TEST_LOCPATH, 1);
        ::setenv("LC_ALL", name.c_str(), 1);
    }
    ~LocaleScope() {
        ::unsetenv("LOCPATH");
        ::setenv("LC_ALL", "C.UTF-8", 1);
    }
    LocaleScope(const LocaleScope&) = delete;
    LocaleScope& operator=(const LocaleScope&) = delete;
};

struct LocaleRow : pelmora::test::NamedRow {
    std::string locale;
    QByteArray encoding;  // what the report is written in
    const char* golden;   // the worked example's report in those bytes
    bool holdsAllUnicode; // GB18030 and UTF-8 hold every character; GBK does not
};

class LocaleEncodingTest : public testing::TestWithParam<LocaleRow> {};

TEST_P(LocaleEncodingTest, SavesTheReportInTheLocalesCharset) {
    const LocaleRow& row = GetParam();
    ASSERT_TRUE(QFile::exists(QStringLiteral(PELMORA_TEST_LOCPATH "/zh_CN.GBK/LC_CTYPE")))
        << "run make_locales.sh " PELMORA_TEST_LOCPATH " first (ctest does)";
    const LocaleScope scope(row.locale);
    TextEncoder encoder;
    EXPECT_EQ(encoder.name(), row.encoding);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("report.txt"));
    const auto plan = std::get<SubnetPlan>(planSubnets("192", "168", "1", "6"));
    QString error;
    ASSERT_TRUE(writeReportFile(path, reportFieldsOf(plan), SubnetListing(plan), encoder, &error))
        << error.toStdString();
    EXPECT_EQ(readAll(path), fixture(row.golden));

    // A character beyond GBK, in the supplementary planes.
    EXPECT_EQ(encoder.encode("\xF0\x9F\x98\x80").has_value(), row.holdsAllUnicode);
}

// The report's name is written in the locale's character set too, so that a terminal or a
// file manager in that locale shows "子网划分结果.txt", not the UTF-8 bytes garbled.
TEST_P(LocaleEncodingTest, NamesTheReportInTheLocalesCharset) {
    const LocaleRow& row = GetParam();
    const LocaleScope scope(row.locale);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto plan = std::get<SubnetPlan>(planSubnets("192", "168", "1", "6"));
    TextEncoder encoder;
    QString error;
    ASSERT_TRUE(writeReportFile(folder.filePath(QString::fromUtf8(kReportFileName)),
                                reportFieldsOf(plan), SubnetListing(plan), encoder, &error))
        << error.toStdString();
    std::vector<std::string> names;
    DIR* entries = ::opendir(QFile::encodeName(folder.path()).constData());
    ASSERT_NE(entries, nullptr);
    while (const dirent* entry = ::readdir(entries))
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    ::closedir(entries);
    // Qt reads file names as UTF-8 and could not remove a GBK one.
    for (const std::string& name : names)
        ::unlink((QFile::encodeName(folder.path()) + '/' + name.c_str()).constData());
    const std::string gbk = "\xD7\xD3\xCD\xF8\xBB\xAE\xB7\xD6\xBD\xE1\xB9\xFB.txt";
    EXPECT_EQ(names, std::vector<std::string>{row.encoding == "UTF-8" ? kReportFileName : gbk});
}

const LocaleRow kLocaleRows[] = {
    // ASCII cannot hold the report's Chinese text.
    {{"plain_c"}, "C", "UTF-8", "report_worked_example.utf8.txt", true},
    {{"plain_c_utf8"}, "C.UTF-8", "UTF-8", "report_worked_example.utf8.txt", true},
    // Debian's stock zh_CN is GB2312, which has no em dash: GBK holds it in the same bytes.
    {{"chinese_gb2312"}, "zh_CN", "GBK", "report_worked_example.gbk.txt", false},
    {{"chinese_gbk"}, "zh_CN.GBK", "GBK", "report_worked_example.gbk.txt", false},
    // GB18030 writes every GBK character as GBK does.
    {{"chinese_gb18030"}, "zh_CN.GB18030", "GB18030", "report_worked_example.gbk.txt", true},
    {{"chinese_utf8"}, "zh_CN.UTF-8", "UTF-8", "report_worked_example.utf8.txt", true},
};
INSTANTIATE_TEST_SUITE_P(Locales, LocaleEncodingTest, testing::ValuesIn(kLocaleRows),
                         pelmora::test::rowName);

} // namespace
