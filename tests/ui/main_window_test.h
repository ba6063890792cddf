#pragma once
// The base of every test class that drives the main window: a fresh fixture and a shown,
// active Form1 for each test function, and lookups by objectName.

#include "form1.h"
#include "ui_fixture.h"

#include <QPushButton>

#include <memory>

namespace pelmora::test {

class MainWindowTest : public QObject {
protected:
    // Called from the test class's init() and cleanup() slots.
    void openMainWindow() {
        fx = std::make_unique<UiFixture>();
        window = std::make_unique<Form1>(fx->services());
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
    std::unique_ptr<Form1> window;
};

} // namespace pelmora::test
