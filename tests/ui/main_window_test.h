#pragma once
// The base of every test class that drives the main window: a fresh fixture and a shown,
// active MainWindow for each test function, and lookups by objectName.

#include "tests/support/ui_fixture.h"
#include "ui/main_window.h"

#include <QPushButton>

#include <memory>

namespace pelmora::test {

class MainWindowTest : public QObject {
protected:
    // Called from the test class's init() and cleanup() slots.
    void openMainWindow() {
        fx = std::make_unique<UiFixture>();
        window = std::make_unique<MainWindow>(fx->services());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void closeMainWindow() {
        window.reset();
        fx.reset();
    }

    QLineEdit* box(const char* name) { return child<QLineEdit>(window.get(), name); }
    QPushButton* button(const char* name) { return child<QPushButton>(window.get(), name); }
    QWidget* focused() { return window->focusWidget(); }

    std::unique_ptr<UiFixture> fx;
    std::unique_ptr<MainWindow> window;
};

} // namespace pelmora::test
