// Qt's own texts, which no window of the program sets, in Chinese once the start-up has
// loaded Qt's translations: a box's context menu and the file dialog's buttons.
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/qt_translations.h"
#include "tests/support/ui_fixture.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>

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

    // A short message's box is still wide enough for a desktop to draw its whole title.
    void messageBoxIsWideEnoughForItsTitle() {
        QtMessageBoxes boxes;
        int width = 0, wanted = 0;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget* box = QApplication::activeModalWidget();
            width = box->width();
            wanted = titleBarWidth(box->windowTitle(), box->font());
            box->close();
        });
        boxes.warn(nullptr, QStringLiteral("好"), QStringLiteral("错误！"));
        QVERIFY(wanted > 150);
        QVERIFY2(width >= wanted, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(wanted)));
    }

    // The save dialogs are Qt's own whatever the desktop, wholly Chinese: buttons, labels, the
    // list's headings and the kind of each entry; and each column shows whole.
    void saveDialogIsWhollyChineseWithWholeColumns() {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        QFile file(folder.filePath(QStringLiteral("list.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const auto dialog = makeSaveDialog(nullptr, QStringLiteral("导出为 CSV"),
                                           folder.filePath(QStringLiteral("子网列表.csv")),
                                           QStringLiteral("CSV 文件 (*.csv)"));
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view);
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 2);
        QTest::qWait(100); // the fit follows the folder's loading

        QStringList texts;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible()) texts << label->text();
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->isVisible()) texts << button->text() << button->toolTip();
        const QAbstractItemModel* model = view->model();
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            texts << model->index(row, 2, view->rootIndex()).data().toString(); // the kind
        const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
        for (QString text : texts) {
            text.remove(QStringLiteral("CSV")).remove(QStringLiteral("csv"));
            QVERIFY2(!english.match(text).hasMatch(), qPrintable(text));
        }

        for (int column = 0; column < model->columnCount(); ++column) {
            if (view->isColumnHidden(column)) continue;
            QVERIFY2(view->header()->sectionSize(column) >=
                         static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column),
                     qPrintable(model->headerData(column, Qt::Horizontal).toString()));
            QVERIFY(view->header()->sectionViewportPosition(column) +
                        view->header()->sectionSize(column) <=
                    view->viewport()->width());
        }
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
