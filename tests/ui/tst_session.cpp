// One whole session as a user has it, from the first window to quitting: plan, save, copy,
// both converters, the About box, the version check against a local server, and the close
// box. It checks only that each step got somewhere; it exists to be run under a leak checker
// (`./pelmora.sh leaks`), which then sees every path a session takes.
#include "tests/support/local_server.h"
#include "tests/support/ui_fixture.h"
#include "ui/about_box.h"
#include "ui/about_box_names.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/mask_converter_names.h"
#include "ui/mask_converter_window.h"
#include "ui/network_planner.h"
#include "ui/network_planner_names.h"
#include "ui/split_tab.h"
#include "ui/vlsm_tab.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>

namespace ab = pelmora::about_box_names;
namespace mc = pelmora::mask_converter_names;
namespace mw = pelmora::main_window_names;
namespace np = pelmora::network_planner_names;

using namespace pelmora;
using namespace pelmora::test;

class TestSession : public QObject {
    Q_OBJECT

private:
    // Slow under a leak checker: generous, since a passing step ends far sooner.
    static constexpr int kWaitMs = 30000;

    QAction* action(QWidget* window, const char* name) { return child<QAction>(window, name); }
    void type(QWidget* box, const QString& text) {
        box->setFocus();
        typeText(text);
    }

private slots:
    void wholeSession() {
        UiFixture fx;
        LocalServer server;
        server.file("/update/pelmora.txt", "22\r\n");
        Services services = fx.services();
        services.versionFileUrl = server.url(QStringLiteral("/update/pelmora.txt"));
        services.checkVersionAtStart = true;
        auto window = std::make_unique<MainWindow>(services);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWidget* main = window.get();

        // Plan 192.168.1 into 6 subnets with the keyboard, Enter in the count box.
        type(child<QLineEdit>(main, mw::planner::firstOctet), QStringLiteral("192168"));
        type(child<QLineEdit>(main, mw::planner::thirdOctet), QStringLiteral("1"));
        type(child<QLineEdit>(main, mw::planner::count), QStringLiteral("6"));
        keyToFocus(Qt::Key_Return);
        QCOMPARE(child<QLineEdit>(main, mw::planner::mask)->text(), "255.255.255.224");

        action(main, mw::menu::save)->trigger();
        QTRY_VERIFY(QFileInfo::exists(QStringLiteral("子网划分结果.txt")));
        action(main, mw::menu::copy)->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("192.168.1.0"));

        // The number converter, both ways.
        type(child<QLineEdit>(main, mw::converter::decimalInput), QStringLiteral("999"));
        child<QPushButton>(main, mw::converter::convert)->click();
        child<QRadioButton>(main, mw::converter::binaryMode)->click();
        type(child<QLineEdit>(main, mw::converter::binaryInput), QStringLiteral("101"));
        child<QPushButton>(main, mw::converter::convert)->click();

        // The mask converter: open, convert, close.
        window->showMaskConverter();
        MaskConverterWindow* converter = window->findChild<MaskConverterWindow*>();
        QVERIFY(converter);
        QVERIFY(QTest::qWaitForWindowExposed(converter));
        type(child<QLineEdit>(converter, mc::input[0]), QStringLiteral("255255255224"));
        child<QPushButton>(converter, mc::convert)->click();
        converter->close();

        // The network planner: a split exported, a VLSM plan copied and saved.
        action(main, mw::menu::networkPlanner)->trigger();
        auto* planner = window->findChild<NetworkPlanner*>();
        QVERIFY(planner && QTest::qWaitForWindowExposed(planner));
        type(child<QLineEdit>(planner, np::split::network), QStringLiteral("2001:db8::/48"));
        type(child<QLineEdit>(planner, np::split::count), QStringLiteral("/56"));
        keyToFocus(Qt::Key_Return);
        fx.dialogs.fileName = QDir(fx.path()).filePath(QStringLiteral("split.csv"));
        planner->splitTab().saveResult();
        QTRY_VERIFY(QFileInfo::exists(fx.dialogs.fileName));
        child<QTabWidget>(planner, np::tabs)->setCurrentIndex(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("销售\t120\n研发\t60\n"));
        planner->vlsmTab().pasteNeeds();
        type(child<QLineEdit>(planner, np::vlsm::network), QStringLiteral("192.168.8.0/22"));
        keyToFocus(Qt::Key_Return);
        auto* result = child<QTableView>(planner, np::vlsm::result);
        QCOMPARE(result->model()->rowCount(), 2);
        result->setFocus();
        result->selectAll();
        keyToFocus(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text().contains("192.168.8.128/26"));
        fx.dialogs.fileName = QDir(fx.path()).filePath(QStringLiteral("vlsm.csv"));
        planner->vlsmTab().saveResult();
        QTRY_VERIFY(QFileInfo::exists(fx.dialogs.fileName));
        planner->close();

        // About, and the version check from its button.
        action(main, mw::menu::aboutBox)->trigger();
        auto* about = window->findChild<AboutBox*>();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        child<QPushButton>(about, ab::checkForUpdate)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!fx.messages.shown.isEmpty() &&
                                     fx.messages.shown.last().text == "暂无新版本！",
                                 kWaitMs);
        about->close();

        // Quit with the close box, as a user does.
        QSignalSpy closed(window.get(), &MainWindow::closed);
        window->close();
        QCOMPARE(closed.count(), 1);
        window.reset();
    }
};

PELMORA_UI_TEST_MAIN(TestSession)
#include "tst_session.moc"
