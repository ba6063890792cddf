// Copy and Save of the planner's result through the real main window: refusals, the
// clipboard, the report file and its viewer, failures that must change nothing, and the
// report's bytes in the encodings it is written in.
#include "core/forms/report.h"
#include "core/forms/subnet_plan.h"
#include "platform/plan_files.h"
#include "platform/text_encoding.h"
#include "tests/ui/main_window_test.h"
#include "ui/long_write.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/planner.h"
#include "ui/subnet_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace mw = pelmora::main_window_names;

using namespace pelmora;
using namespace pelmora::test;

namespace {

// The report file Save writes into the fixture's folder. kSavedQuestion quotes the same name.
const QString kReportName = QStringLiteral("子网划分结果.txt");
// Eight copies of one character, matching the separator lines that the report writes around its
// listing.
const QString kShort = QString(8, QChar(0x2014));
const QString kSavedQuestion =
    QStringLiteral("划分结果已保存到当前目录下\\子网划分结果.txt，是否查看？");

// A missing or unreadable file reads as empty, so comparing it with a fixture or with expected
// bytes fails instead of aborting.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// QVERIFY in a void helper only returns from the helper. A failed open is recorded as a failure,
// but the calling slot goes on running.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fixture(const char* name) {
    // PELMORA_FIXTURE_DIR must be a string literal, because it is joined to "/" at compile time.
    return readFile(QStringLiteral(PELMORA_FIXTURE_DIR "/") + QLatin1String(name));
}

} // namespace

class TestExport : public MainWindowTest {
    Q_OBJECT

private:
    SubnetListView* list() { return child<SubnetListView>(window.get(), mw::planner::list); }
    QString reportPath() const { return fx->path() + QLatin1Char('/') + kReportName; }
    QStringList reportLines() {
        return QString::fromUtf8(readFile(reportPath())).split(QStringLiteral("\r\n"));
    }
    // Calls calculate directly rather than clicking a button. Any question it asks is answered
    // from fx->messages.answers, which callers fill beforehand.
    void plan(const QString& t1, const QString& t2, const QString& t3, const QString& count) {
        box(mw::planner::firstOctet)->setText(t1);
        box(mw::planner::secondOctet)->setText(t2);
        box(mw::planner::thirdOctet)->setText(t3);
        box(mw::planner::count)->setText(count);
        window->planner().calculate();
    }
    // The question shown after a successful Save, with Yes and No and no icon.
    void checkQuestion(const ShownMessage& shown) {
        QCOMPARE(shown.text, kSavedQuestion);
        QCOMPARE(shown.icon, MessageIcon::None);
        QCOMPARE(shown.buttons, MessageButtons::YesNo);
        QCOMPARE(shown.title, "Pelmora");
    }
    // A failed save names where the file was to go, when there is such a place, and the
    // system's reason.
    void checkSaveFailed(const QString& reason, const QString& path) {
        const ShownMessage shown = fx->messages.takeOne();
        QVERIFY2(shown.text.startsWith("保存失败："), qPrintable(shown.text));
        if (!reason.isEmpty()) QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
        if (!path.isEmpty())
            QVERIFY2(shown.text.contains(QDir::toNativeSeparators(path)), qPrintable(shown.text));
        // A message that names no real cause must fail, even if it starts correctly.
        QVERIFY2(!shown.text.contains("Unknown error"), qPrintable(shown.text));
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QCOMPARE(shown.title, "错误！");
        // A failed save must never go on to open a viewer.
        QVERIFY(fx->desktop.files.isEmpty());
    }
    // Nothing but what the test put there: no report, no half-written staging file.
    void checkFolderHolds(const QString& folder, const QStringList& names) {
        // Hidden entries are listed too, so a dot-named staging file left behind would fail the
        // comparison.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 names);
    }

private slots:
    void initTestCase() {
        // The report follows the locale's character set; these tests read it as UTF-8.
        qputenv("LC_ALL", "C.UTF-8");
    }
    // Every slot starts with a fresh main window and ends with it closed.
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    void refusals_data() {
        QTest::addColumn<QString>("count"); // "" plans nothing; "1000" is declined
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("copy_nothing_planned") << "" << mw::planner::copy << "暂无内容可复制！";
        QTest::newRow("copy_listing_declined") << "1000" << mw::planner::copy << "暂无内容可复制！";
        QTest::newRow("save_nothing_planned") << "" << mw::planner::save << "暂无内容可保存！";
    }
    void refusals() {
        QFETCH(QString, count);
        QFETCH(QString, command);
        QFETCH(QString, message);
        // For "1000", the No answer declines the listing. The mask is still filled in, so the
        // refusal must come from the empty list, not from a missing plan.
        if (!count.isEmpty()) {
            fx->messages.answers.push_back(MessageAnswer::No);
            plan("10", "0", "0", count);
            // Drops the listing question so that takeOne sees only the refusal.
            fx->messages.shown.clear();
            QVERIFY(!box(mw::planner::mask)->text().isEmpty());
        }
        // A known text beforehand shows that a refusal leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        button(qPrintable(command))->click();
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text, message);
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QCOMPARE(shown.title, "提示");
        QCOMPARE(QGuiApplication::clipboard()->text(), "earlier");
        checkFolderHolds(fx->path(), {});
    }

    void copyPutsTheWholeListOnTheClipboard() {
        plan("192", "168", "1", "6");
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        button(mw::planner::copy)->click();
        // Six requested subnets of 192.168.1 give eight entries, 32 apart: 256 / 8 = 32, so the
        // last starts at .224. Each line ends in CRLF, including the last.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 "192.168.1.0\r\n192.168.1.32\r\n192.168.1.64\r\n192.168.1.96\r\n192.168.1.128\r\n"
                 "192.168.1.160\r\n192.168.1.192\r\n192.168.1.224\r\n");
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text, "已复制到剪贴板！");
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QCOMPARE(shown.title, "成功");
    }

    // The clipboard holds the plan and makes the text when a paste asks for it: every byte of
    // the largest list arrives, and a later plan in the window does not change what was copied.
    void copyIsMadeWhenPasted() {
        // 2^24 addresses in 10.x split 4,194,304 ways leaves 4 addresses each. The last subnet
        // therefore starts 4 before the end, at 10.255.255.252.
        fx->messages.answers.push_back(MessageAnswer::Yes); // list all 4,194,304 subnets
        plan("10", "0", "0", "4194304");
        QCOMPARE(list()->lineCount(), 4194304);
        const QString whole = list()->text();
        button(mw::planner::copy)->click();
        QCOMPARE(fx->messages.shown.last().text, "已复制到剪贴板！");
        // A new plan replaces what the window shows, but the clipboard must still hold the
        // earlier, large list.
        plan("192", "168", "1", "6");

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasText());
        const QString pasted = QGuiApplication::clipboard()->text();
        // The length is compared first and the texts with QVERIFY, because QCOMPARE would print
        // both multi-megabyte strings on a mismatch.
        QCOMPARE(pasted.size(), whole.size());
        QVERIFY(pasted == whole);
        QVERIFY(pasted.endsWith(QStringLiteral("10.255.255.252\r\n")));
        // A second paste gets the same text again.
        QVERIFY(QGuiApplication::clipboard()->text() == whole);
    }

    void saveWritesTheReport() {
        plan("192", "168", "1", "6");
        button(mw::planner::save)->click();
        checkQuestion(fx->messages.takeOne());
        QCOMPARE(readFile(reportPath()), fixture("report_worked_example.utf8.txt"));
        QVERIFY(fx->desktop.files.isEmpty()); // No: nothing opened
        checkFolderHolds(fx->path(), {kReportName});
    }

    // The largest report (62 MB) is written beside the window, which answers meanwhile; a
    // cancelled save leaves the earlier report as it was, nothing beside it, and says nothing.
    void largestReportIsWrittenBesideTheWindow() {
        fx->messages.answers.push_back(MessageAnswer::Yes); // list all 4,194,304 subnets
        plan("10", "0", "0", "4194304");
        fx->messages.shown.clear();
        int answered = 0; // timers that ran while the report was being written
        // A 5 ms timer counts how often the event loop runs during the save. answered > 0 shows
        // the window kept handling events while the report was written.
        QTimer ticks;
        connect(&ticks, &QTimer::timeout, [&] { ++answered; });
        ticks.start(5);
        button(mw::planner::save)->click();
        QVERIFY(answered > 0);
        checkQuestion(fx->messages.takeOne());
        QVERIFY(QFileInfo(reportPath()).size() > 60'000'000);

        // A known content put in place, so the cancelled save can be seen to leave it untouched.
        writeFile(reportPath(), "earlier");
        // A zero-delay timer fires only once the event loop runs, which here means after the
        // second save has started.
        QTimer::singleShot(0, [] { cancelWrites(); }); // as 取消 does, at once
        button(mw::planner::save)->click();
        QVERIFY(fx->messages.shown.isEmpty());
        QCOMPARE(readFile(reportPath()), "earlier");
        checkFolderHolds(fx->path(), {kReportName});
    }

    void saveAfterDeclinedListing() {
        fx->messages.answers.push_back(MessageAnswer::No);
        plan("10", "0", "0", "1000");
        fx->messages.shown.clear();
        button(mw::planner::save)->click();
        checkQuestion(fx->messages.takeOne());
        const QStringList lines = reportLines();
        // After CRLF splitting, index 7 is the mask line. 1000 subnets of 10.x round to 1024,
        // which gives /18.
        QCOMPARE(lines.mid(7, 1), QStringList{"划分后的子网掩码为：255.255.192.0"});
        // The listing was declined, so the heading is followed by two separators with nothing
        // between them. The final "" comes from the trailing CRLF.
        QCOMPARE(lines.mid(16), (QStringList{"以下是所有子网:", kShort, "", kShort, ""}));
    }

    // The refusal emptied the earlier figures, so no report contradicts itself.
    void saveAfterTooManyHasNothingToSave() {
        plan("192", "168", "1", "6");
        // 16385 is one more than 2^14, and this plan must be refused. The refusal must also clear
        // the figures of the 192.168.1 plan before it.
        plan("172", "16", "0", "16385"); // refused: too many
        fx->messages.shown.clear();
        button(mw::planner::save)->click();
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text, "暂无内容可保存！");
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QCOMPARE(shown.title, "提示");
        checkFolderHolds(fx->path(), {});
    }

    void yesOpensTheWrittenFile() {
        plan("172", "16", "0", "4");
        // The earlier file is longer than the new report. The check that the lines end exactly
        // with a separator and "" shows it was replaced whole, with no old tail left.
        writeFile(reportPath(),
                  "an earlier report, longer than the new one will be" + QByteArray(4096, 'x'));
        fx->messages.answers.push_back(MessageAnswer::Yes);
        button(mw::planner::save)->click();
        checkQuestion(fx->messages.takeOne());
        const QString absolute = QFileInfo(reportPath()).absoluteFilePath();
        // The viewer is handed an absolute path, not one relative to the current folder.
        QCOMPARE(fx->desktop.files, QStringList{absolute});
        QVERIFY(QFileInfo(fx->desktop.files.first()).isAbsolute());
        const QStringList lines = reportLines();
        QCOMPARE(lines.mid(18), (QStringList{"172.16.0.0", "172.16.64.0", "172.16.128.0",
                                             "172.16.192.0", "", kShort, ""}));
    }

    void viewerThatCannotStartIsReported() {
        plan("192", "168", "1", "6");
        fx->desktop.succeed = false;
        fx->messages.answers.push_back(MessageAnswer::Yes);
        button(mw::planner::save)->click();
        // Two messages: the save question, then the notice that the viewer failed.
        QCOMPARE(fx->messages.shown.size(), 2);
        checkQuestion(fx->messages.shown.takeFirst());
        // The report was saved: say so, and why it cannot be shown.
        const ShownMessage shown = fx->messages.takeOne();
        QCOMPARE(shown.text,
                 "划分结果已保存到" +
                     QDir::toNativeSeparators(QFileInfo(reportPath()).absoluteFilePath()) +
                     "，但无法打开查看程序：" + fx->desktop.failure);
        QCOMPARE(shown.icon, MessageIcon::Information);
        QCOMPARE(shown.title, "提示");
        // The report on disk is still correct, even though the viewer did not start.
        QCOMPARE(readFile(reportPath()), fixture("report_worked_example.utf8.txt"));
    }

    void saveThatCannotWriteChangesNothing_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("directory_in_place_of_the_file") << "directory";
        QTest::newRow("current_folder_removed") << "removed";
        QTest::newRow("read_only_folder") << "readonly";
    }
    // There are three ways to block the write. The failure message names the report path, except
    // when the current folder is gone, where it names the missing folder instead.
    void saveThatCannotWriteChangesNothing() {
        QFETCH(QString, obstacle);
        plan("192", "168", "1", "6");
        QString folder = fx->path();
        QStringList before;
        QString reason;
        if (obstacle == "directory") {
            QVERIFY(QDir(folder).mkdir(kReportName));
            before = {kReportName};
        } else if (obstacle == "removed") {
            folder = fx->path() + QStringLiteral("/gone");
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(QDir::setCurrent(folder));
            QVERIFY(QDir(folder).removeRecursively());
            reason = QStringLiteral("当前目录不存在");
        } else {
            writeFile(reportPath(), "earlier report");
            // Owner read and execute only, so nothing can be created in the folder.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            QFile probe(folder + QStringLiteral("/probe"));
            // A user who can still write here bypasses permissions. The folder is made writable
            // again before skipping, so it can be cleaned up.
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("this user writes into read-only folders (root)");
            }
            before = {kReportName};
        }
        fx->messages.answers.push_back(MessageAnswer::Yes);
        button(mw::planner::save)->click();
        checkSaveFailed(reason, obstacle == "removed" ? QString() : reportPath());
        if (obstacle == "readonly") {
            // Write permission is restored first, so the folder can be read and removed after the
            // test.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(readFile(reportPath()), "earlier report");
        }
        if (obstacle == "directory") QVERIFY(QFileInfo(reportPath()).isDir());
        // Checks the fixture root rather than the removed folder, which cannot be listed.
        checkFolderHolds(fx->path(), before);
        // With the current folder deleted, no report may appear at the file-system root instead.
        QVERIFY(!QFileInfo::exists(QDir::rootPath() + kReportName));
    }

    // 另存为… (Ctrl+Shift+S) asks where, writes as Save does, and remembers the folder while
    // the program runs.
    void saveAsWritesWhereTheUserSays() {
        plan("192", "168", "1", "6");
        const QString folder = fx->path() + QStringLiteral("/报告");
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/第一次.txt");
        fx->dialogs.fileName = path;
        keyToFocus(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // The first suggestion is the report name in the current folder.
        QCOMPARE(fx->dialogs.suggested, QStringList{fx->path() + QLatin1Char('/') + kReportName});
        const ShownMessage question = fx->messages.takeOne();
        QCOMPARE(question.text,
                 "划分结果已保存到" + QDir::toNativeSeparators(path) + "，是否查看？");
        QCOMPARE(question.buttons, MessageButtons::YesNo);
        QCOMPARE(readFile(path), fixture("report_worked_example.utf8.txt"));
        checkFolderHolds(fx->path(), {QStringLiteral("报告")}); // nothing in the current folder

        fx->dialogs.fileName.clear(); // cancelled: nothing written, nothing said
        keyToFocus(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        // After saving into 报告, the next suggestion uses that folder, but still with the default
        // name.
        QCOMPARE(fx->dialogs.suggested.last(), folder + QLatin1Char('/') + kReportName);
        QVERIFY(fx->messages.shown.isEmpty());
        checkFolderHolds(folder, {QStringLiteral("第一次.txt")});
    }

    void saveAsThatCannotWriteSaysWhy() {
        plan("192", "168", "1", "6");
        // The parent folder "gone" does not exist, so the write cannot start.
        const QString path = fx->path() + QStringLiteral("/gone/report.txt");
        fx->dialogs.fileName = path;
        child<QAction>(window.get(), mw::menu::saveAs)->trigger();
        checkSaveFailed({}, path);
        checkFolderHolds(fx->path(), {});
    }

    // When Ctrl+S cannot write into the current folder, its message offers 另存为 at once.
    void failedSaveOffersSaveAs_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("yes_saves_elsewhere") << true;
        QTest::newRow("no_leaves_it") << false;
    }
    void failedSaveOffersSaveAs() {
        QFETCH(bool, accept);
        plan("192", "168", "1", "6");
        QVERIFY(QDir(fx->path()).mkdir(kReportName)); // a folder where the file would go
        const QString elsewhere = fx->path() + QStringLiteral("/elsewhere.txt");
        fx->dialogs.fileName = elsewhere;
        // The first answer goes to the failure message's offer. The second declines viewing the
        // report saved elsewhere; it is needed only when the offer is accepted.
        fx->messages.answers = {accept ? MessageAnswer::Yes : MessageAnswer::No, MessageAnswer::No};
        keyToFocus(Qt::Key_S, Qt::ControlModifier);
        const ShownMessage failed = fx->messages.shown.takeFirst();
        QVERIFY2(failed.text.startsWith("保存失败："), qPrintable(failed.text));
        QVERIFY2(failed.text.endsWith("\n是否另存为其他位置？"), qPrintable(failed.text));
        QCOMPARE(failed.buttons, MessageButtons::YesNo);
        QCOMPARE(failed.icon, MessageIcon::Warning);
        QCOMPARE(failed.title, "错误！");
        // A save dialog opens only when the offer is accepted.
        QCOMPARE(fx->dialogs.suggested.size(), accept ? 1 : 0);
        QCOMPARE(QFileInfo::exists(elsewhere), accept);
        if (accept) QCOMPARE(readFile(elsewhere), fixture("report_worked_example.utf8.txt"));
    }

    void symbolicLinkIsReplacedNotFollowed() {
        plan("192", "168", "1", "6");
        const QString target = fx->path() + QStringLiteral("/elsewhere.txt");
        writeFile(target, "not the report");
        // reportPath becomes a symbolic link to another file, which must keep its contents after
        // Save.
        QVERIFY(QFile::link(target, reportPath()));
        button(mw::planner::save)->click();
        checkQuestion(fx->messages.takeOne());
        QVERIFY(!QFileInfo(reportPath()).isSymLink());
        QCOMPARE(readFile(reportPath()), fixture("report_worked_example.utf8.txt"));
        QCOMPARE(readFile(target), "not the report");
    }

    void shortcutsWorkWhileCollapsed() {
        plan("192", "168", "1", "6");
        // Collapsed, with focus in an input box, Ctrl+T and Ctrl+S must still reach their actions
        // rather than the box.
        window->collapse();
        box(mw::planner::count)->setFocus();
        QCOMPARE(QApplication::focusWidget(), box(mw::planner::count));
        QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
        keyToFocus(Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(fx->messages.takeOne().text, "已复制到剪贴板！");
        QCOMPARE(QGuiApplication::clipboard()->text(), list()->text());
        keyToFocus(Qt::Key_S, Qt::ControlModifier);
        checkQuestion(fx->messages.takeOne());
        QCOMPARE(readFile(reportPath()), fixture("report_worked_example.utf8.txt"));
        QCOMPARE(box(mw::planner::count)->text(), "6"); // the keys typed nothing
    }

    void reportBytesInEachEncoding_data() {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("golden");
        QTest::newRow("utf8") << QByteArray("UTF-8") << fixture("report_worked_example.utf8.txt");
        QTest::newRow("gbk") << QByteArray("GBK") << fixture("report_worked_example.gbk.txt");
    }
    void reportBytesInEachEncoding() {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, golden);
        QVERIFY(!golden.isEmpty());
        // Goes straight to writeReportFile, bypassing the window, so that only the encoding varies
        // between rows.
        const auto plan = std::get<SubnetPlan>(planSubnets("192", "168", "1", "6"));
        TextEncoder encoder(encoding);
        // The encoder reports back the name it was given.
        QCOMPARE(encoder.name(), encoding);
        QString error;
        QVERIFY2(writeReportFile(reportPath(), reportFieldsOf(plan), SubnetListing(plan), encoder,
                                 &error),
                 qPrintable(error));
        QCOMPARE(readFile(reportPath()), golden);
    }

    void encodingThatCannotHoldTheReportFails() {
        const auto plan = std::get<SubnetPlan>(planSubnets("192", "168", "1", "6"));
        // Latin-1 has no Chinese characters, so the report text cannot be written in it.
        TextEncoder latin1("ISO-8859-1");
        QString error;
        QVERIFY(!writeReportFile(reportPath(), reportFieldsOf(plan), SubnetListing(plan), latin1,
                                 &error));
        QVERIFY2(error.contains("ISO-8859-1"), qPrintable(error));
        // A failed encoding leaves no file, not even a partial one.
        checkFolderHolds(fx->path(), {});
    }

    // One text the encoding cannot hold does not spoil the next one.
    void encoderRecoversAfterAFailure() {
        TextEncoder gbk("GBK");
        QVERIFY(!gbk.encode("\xF0\x9F\x98\x80")); // an emoji has no GBK form
        QCOMPARE(gbk.encode("a"), QByteArray("a"));
        // The expected bytes come from the same encoder right after its failure.
        QCOMPARE(gbk.encode("子网"), QByteArray("\xD7\xD3\xCD\xF8"));
    }

    void systemEncodingFollowsTheLocale() {
        // The GBK locale the tests' set-up step built.
        const QByteArray locales = PELMORA_TEST_LOCPATH;
        qputenv("LOCPATH", locales);
        qputenv("LC_ALL", "zh_CN.GBK");
        // TextEncoder with no argument takes the character set from the locale in effect when it
        // is built.
        const QByteArray underGbk = TextEncoder().name();
        qputenv("LC_ALL", "C");
        const QByteArray underC = TextEncoder().name();
        // The environment is restored before the comparisons. A failing QCOMPARE returns at once,
        // and would otherwise leave the GBK locale in place for later slots.
        qputenv("LC_ALL", "C.UTF-8");
        qunsetenv("LOCPATH");
        QCOMPARE(underGbk, "GBK");
        QCOMPARE(underC, "UTF-8"); // plain ASCII cannot hold the report
    }
};

PELMORA_UI_TEST_MAIN(TestExport)
#include "tst_export.moc"
