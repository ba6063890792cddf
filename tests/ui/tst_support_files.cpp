// The support files written into the temp folder at start-up.
#include "Module1.h"
#include "system.h"
#include "ui_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace pelmora;
using namespace pelmora::test;

class TestSupportFiles : public QObject {
    Q_OBJECT

private:
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void tempFolderEndsWithASeparator() {
        UiFixture fx; // points the temp folder at a private directory
        const QString folder = TempFolderPath();
        QVERIFY(folder.endsWith(QDir::separator()));
        QCOMPARE(QFileInfo(folder).canonicalFilePath(), QFileInfo(fx.path()).canonicalFilePath());
    }

    void everyFileIsWrittenWithItsResource() {
        UiFixture fx;
        QCOMPARE(writeSupportFiles(TempFolderPath()), 11);
        QStringList names;
        for (const auto& file : kSupportFiles) {
            const QString path = QDir(fx.path()).filePath(QLatin1String(file.name));
            const auto resource = resourceData(file.id, QStringLiteral("CUSTOM"));
            QVERIFY2(resource && !resource->isEmpty(), file.name);
            QCOMPARE(read(path), *resource);
            names << QLatin1String(file.name);
        }
        QDir dir(fx.path());
        QStringList present = dir.entryList(QDir::Files | QDir::Hidden);
        present.sort();
        names.sort();
        QCOMPARE(present, names); // nothing else, no staging file left behind
    }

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

        QCOMPARE(writeSupportFiles(TempFolderPath()), 11);
        QCOMPARE(read(victim), QByteArray("keep me"));
        QVERIFY(!QFileInfo(planted).isSymLink());
        QCOMPARE(read(planted), *resourceData(104, "CUSTOM"));
    }

    void aFailingRowDoesNotStopTheOthers() {
        UiFixture fx;
        // A folder standing under the name of the fourth row: that row cannot be written.
        QVERIFY(QDir(fx.path()).mkpath("Msjint35.dll/inside"));
        QCOMPARE(writeSupportFiles(TempFolderPath()), 10);
        QVERIFY(QFileInfo(QDir(fx.path()).filePath("Msjint35.dll")).isDir());
        QCOMPARE(read(QDir(fx.path()).filePath("VB6STKIT.dll")), *resourceData(118, "CUSTOM"));
        QCOMPARE(read(QDir(fx.path()).filePath("CMDLGCHS.dll")), *resourceData(102, "CUSTOM"));
    }

    void aMissingResourceIsSkipped() {
        UiFixture fx;
        QVERIFY(!WriteResourceFile(103, "CUSTOM", QDir(fx.path()).filePath("none.dll")));
        QVERIFY(!QFileInfo::exists(QDir(fx.path()).filePath("none.dll")));
    }
};

PELMORA_UI_TEST_MAIN(TestSupportFiles)
#include "tst_support_files.moc"
