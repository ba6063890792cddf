// Qt's own texts, which no window of the program sets, in Chinese once the start-up has
// loaded Qt's translations: a box's context menu and the file dialog's buttons.
#include "platform/qt_translations.h"
#include "tests/support/ui_fixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

#include <memory>

using namespace pelmora;

class TestQtTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(installQtChineseTranslations(*qApp)); }

    void boxContextMenu() {
        QLineEdit box(QStringLiteral("192"));
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << action->text();
        const QString all = texts.join(QLatin1Char('|'));
        // Qt spells Undo 撤消.
        for (const char* word : {"撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"})
            QVERIFY2(all.contains(QString::fromUtf8(word)), qPrintable(all));
    }

    // The CSV export's dialog where the desktop offers none of its own.
    void fileDialogButtons() {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        QVERIFY(!buttons->button(QDialogButtonBox::Save)->text().contains(QLatin1String("Save")));
    }
};

PELMORA_UI_TEST_MAIN(TestQtTexts)
#include "tst_qt_texts.moc"
