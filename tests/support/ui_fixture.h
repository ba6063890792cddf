#pragma once
// What every window test stands on: offscreen windows, fake message boxes that record what
// they were asked and answer as told, a fake desktop, a private temp and working folder,
// and a watchdog that fails the test when a real modal box appears.

#include "platform/services.h"
#include "tests/support/test_doubles.h"
#include "tests/support/x_keys.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace pelmora::test {

using doubles::ShownMessage;
using FakeDesktop = doubles::RecordingDesktop;
using FakeDialogs = doubles::ScriptedDialogs;
using FakePlanDialogs = doubles::ScriptedPlanDialogs;

class FakeMessageBoxes final : public doubles::ScriptedMessageBoxes {
public:
    ShownMessage takeOne() {
        if (shown.size() != 1) {
            QTest::qFail(
                qPrintable(QStringLiteral("expected one message, got %1").arg(shown.size())),
                __FILE__, __LINE__);
            return {};
        }
        return shown.takeFirst();
    }
};

// One per test function: construct in init(), destroy in cleanup().
class UiFixture {
public:
    UiFixture() {
        previousDir_ = QDir::currentPath();
        previousTmp_ = qgetenv("TMPDIR");
        QDir::setCurrent(dir_.path());
        qputenv("TMPDIR", dir_.path().toLocal8Bit());
        watchdog_.setInterval(50);
        QObject::connect(&watchdog_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !expectedModals.contains(modal->objectName())) {
                const QString what = modal->objectName() + QLatin1Char(' ') + modal->windowTitle();
                modal->close();
                QFAIL(qPrintable(QStringLiteral("unexpected modal window: ") + what));
            }
        });
        watchdog_.start();
    }
    ~UiFixture() {
        QDir::setCurrent(previousDir_);
        // The next fixture's folder must not be made inside this one, which is going away.
        if (previousTmp_.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTmp_);
    }

    Services services() {
        Services offline{&messages, &desktop, &dialogs};
        offline.planDialogs = &planDialogs;
        // No window test reaches the network: no check at start, and no address to fetch.
        offline.versionFileUrl = QUrl();
        offline.checkVersionAtStart = false;
        return offline;
    }
    QString path() const { return dir_.path(); }

    // Modal windows (by objectName) the test itself waits for and closes.
    QStringList expectedModals;

    FakeMessageBoxes messages;
    FakeDesktop desktop;
    FakeDialogs dialogs;
    FakePlanDialogs planDialogs;

private:
    QTemporaryDir dir_;
    QString previousDir_;
    QByteArray previousTmp_;
    QTimer watchdog_;
};

template <typename T = QWidget> T* child(QWidget* window, const char* name) {
    T* widget = window->findChild<T*>(QLatin1String(name));
    if (!widget) qFatal("no control named %s", name);
    return widget;
}

// Types text the way a user does: one key at a time into the focused widget.
inline void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// A key pressed and released in the focused widget, with the text X gives it.
inline void keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    xKeyClick(QApplication::focusWidget(), key, modifiers);
}

// Rows of button names, each with Enter and with keypad Enter, for checkEnterPresses().
inline void addEnterRows(std::initializer_list<const char*> buttons) {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    for (const char* name : buttons) {
        QTest::addRow("%s_enter", name) << name << int(Qt::Key_Return);
        QTest::addRow("%s_keypad_enter", name) << name << int(Qt::Key_Enter);
    }
}

// Enter (Qt::Key_Return) or keypad Enter (Qt::Key_Enter) on the focused button presses it.
inline void checkEnterPresses(QPushButton* button, int key) {
    button->setFocus();
    QSignalSpy clicked(button, &QPushButton::clicked);
    keyToFocus(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicked.size(), 1);
}

} // namespace pelmora::test

// Window tests run offscreen unless a display is asked for.
#define PELMORA_UI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char** argv) {                                                              \
        pelmora::doubles::preferOffscreen();                                                       \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
