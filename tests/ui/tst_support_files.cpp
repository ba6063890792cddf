// The support files written into the temp folder at start-up.
#include "app/startup.h"
#include "platform/system.h"
#include "tests/support/ui_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace pelmora;
using namespace pelmora::test;

// Each test gets a fresh UiFixture, whose private folder stands in as the temp folder that
// writeSupportFiles fills.
class TestSupportFiles : public QObject {
    Q_OBJECT

private:
    // An unreadable or missing file reads as an empty array, which never equals the non-empty
    // resources compared against it.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void tempFolderEndsWithASeparator() {
        UiFixture fx; // points the temp folder at a private directory
        const QString folder = tempFolderPath();
        QVERIFY(folder.endsWith(QDir::separator()));
        // Canonical paths are compared, so symbolic links in the temp path cannot make equal
        // folders differ.
        QCOMPARE(QFileInfo(folder).canonicalFilePath(), QFileInfo(fx.path()).canonicalFilePath());
    }

    void everyFileIsWrittenWithItsResource() {
        UiFixture fx;
        // writeSupportFiles returns how many files it wrote. Each resource is checked to be
        // non-empty first, so an empty file cannot pass the byte comparison by accident.
        QCOMPARE(writeSupportFiles(tempFolderPath()), 11);
        QStringList names;
        for (const auto& file : kSupportFiles) {
            const QString path = QDir(fx.path()).filePath(QLatin1String(file.name));
            const auto resource = resourceData(file.id, QStringLiteral("CUSTOM"));
            QVERIFY2(resource && !resource->isEmpty(), file.name);
            QCOMPARE(read(path), *resource);
            names << QLatin1String(file.name);
        }
        QDir dir(fx.path());
        // Hidden files are listed too, so a leftover staging file would make the lists differ.
        QStringList present = dir.entryList(QDir::Files | QDir::Hidden);
        present.sort();
        names.sort();
        QCOMPARE(present, names); // nothing else, no staging file left behind
    }

    // A symbolic link at one file's name points outside the folder. Writing must replace the link
    // with a regular file holding resource 104 and leave the link's target untouched.
    void aPlantedLinkIsReplacedNotFollowed() {
        UiFixture fx;
        QTemporaryDir elsewhere;
        const QString victim = QDir(elsewhere.path()).filePath("victim.txt");
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
        file.close();
        const QString planted = QDir(fx.path()).filePath("DAO350.dll");
        QVERIFY(QFile::link(victim, planted));

        QCOMPARE(writeSupportFiles(tempFolderPath()), 11);
        QCOMPARE(read(victim), QByteArray("keep me"));
        QVERIFY(!QFileInfo(planted).isSymLink());
        QCOMPARE(read(planted), *resourceData(104, "CUSTOM"));
    }

    void aFailingRowDoesNotStopTheOthers() {
        UiFixture fx;
        // A folder standing under the name of the fourth row: that row cannot be written.
        QVERIFY(QDir(fx.path()).mkpath("Msjint35.dll/inside"));
        // One fewer than 11 are written, and rows before and after the blocked one are still
        // checked by content.
        QCOMPARE(writeSupportFiles(tempFolderPath()), 10);
        QVERIFY(QFileInfo(QDir(fx.path()).filePath("Msjint35.dll")).isDir());
        QCOMPARE(read(QDir(fx.path()).filePath("VB6STKIT.dll")), *resourceData(118, "CUSTOM"));
        QCOMPARE(read(QDir(fx.path()).filePath("CMDLGCHS.dll")), *resourceData(102, "CUSTOM"));
    }

    // A TMPDIR that names no usable folder means no temp folder: nothing is written, neither
    // into the root nor into the working folder, and start-up goes on.
    void noTempFolderNoFiles_data() {
        // Four ways the folder can be unusable: it is missing, it is given as a relative path, it
        // names a regular file, or it denies writing.
        QTest::addColumn<QString>("tmpdir");
        QTest::addColumn<bool>("needsNonRoot");
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("relative") << "relative" << false;
        QTest::newRow("a_file") << "a_file" << false;
        QTest::newRow("read_only") << "read_only" << true;
    }
    void noTempFolderNoFiles() {
        QFETCH(QString, tmpdir);
        QFETCH(bool, needsNonRoot);
        if (needsNonRoot && ::geteuid() == 0) QSKIP("root writes into a read-only folder");
        UiFixture fx; // the working folder is the fixture's own
        QDir here(fx.path());
        QVERIFY(here.mkdir("relative"));
        QVERIFY(here.mkdir("read_only"));
        QVERIFY(QFile::setPermissions(here.filePath("read_only"),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        QFile file(here.filePath("a_file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The relative value stays relative, so it resolves against the working folder, which is
        // the fixture's own. The others are absolute paths under that folder.
        const QString value = tmpdir == "relative" ? tmpdir : here.filePath(tmpdir);
        qputenv("TMPDIR", QFile::encodeName(value));

        QCOMPARE(tempFolderPath(), QString());
        QCOMPARE(writeSupportFiles(tempFolderPath()), 0);
        // A relative path passed directly is refused as well: the relative folder must stay empty
        // afterward.
        QCOMPARE(writeSupportFiles(QStringLiteral("relative")), 0);
        QCOMPARE(here.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"a_file", "read_only", "relative"}));
        QVERIFY(QDir("relative").isEmpty());
        QVERIFY(!QFileInfo::exists(QStringLiteral("/CMDLGCHS.dll")));
        // Reached only when every check above passed, since a failing QCOMPARE or QVERIFY returns
        // from the test early.
        QFile::setPermissions(here.filePath("read_only"), QFileDevice::WriteOwner |
                                                              QFileDevice::ReadOwner |
                                                              QFileDevice::ExeOwner);
    }

    void aMissingResourceIsSkipped() {
        UiFixture fx;
        // Per this check, 103 has no CUSTOM resource. The call reports failure and must not leave
        // even an empty file.
        QVERIFY(!writeResourceFile(103, "CUSTOM", QDir(fx.path()).filePath("none.dll")));
        QVERIFY(!QFileInfo::exists(QDir(fx.path()).filePath("none.dll")));
    }
};

PELMORA_UI_TEST_MAIN(TestSupportFiles)
#include "tst_support_files.moc"
