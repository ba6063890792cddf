// Coloured texts on light and dark palettes: the design colours exactly on a light one; on a
// dark one lighter shades of the same hues that every window's background lets read.
#include "tests/support/dark_palette.h"
#include "tests/ui/main_window_test.h"
#include "ui/about_box_names.h"
#include "ui/main_window_names.h"
#include "ui/mask_converter_names.h"
#include "ui/new_version_prompt.h"
#include "ui/new_version_prompt_names.h"
#include "ui/readable_colour.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>

namespace ab = pelmora::about_box_names;
namespace mc = pelmora::mask_converter_names;
namespace mw = pelmora::main_window_names;
namespace pr = pelmora::new_version_prompt_names;

using namespace pelmora;
using namespace pelmora::test;

namespace {

const QColor kRed(192, 0, 0), kBlue(0, 0, 128), kBlack(0, 0, 0);

// As an enabled widget shows it: a disabled one greys out whatever its colour.
QColor textColour(QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}
QColor backgroundOf(QWidget* widget) {
    return widget->parentWidget()->palette().color(QPalette::Window);
}

} // namespace

class TestDarkPalette : public MainWindowTest {
    Q_OBJECT

    QPalette light;

    void openEveryWindow() {
        openMainWindow();
        child<QRadioButton>(window.get(), mw::maskConverter)->click();
        window->findChild<QAction*>(QStringLiteral("aboutt"))->trigger();
        showNewVersionPrompt(window.get(), fx->desktop);
    }
    QWidget* windowNamed(const char* name) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name) && top->isVisible()) return top;
        return nullptr;
    }
    QLabel* label(const char* windowName, const char* name) {
        QWidget* top = windowNamed(windowName);
        return top ? top->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    }

private slots:
    void initTestCase() { light = QApplication::palette(); }
    void cleanup() {
        closeMainWindow();
        QApplication::setPalette(light);
    }

    void lightPaletteKeepsTheDesignColours() {
        QVERIFY(!isDarkPalette(light));
        openEveryWindow();
        for (const char* name : {mw::converter::caption, mw::analysis::hint,
                                 mw::analysis::hintCaption, mw::analysis::hintResult})
            QCOMPARE(textColour(label(mw::window, name)), kRed);
        QCOMPARE(textColour(label(mw::window, mw::info::web)), kBlue);
        QCOMPARE(textColour(label(ab::window, ab::web)), kBlue);
        QCOMPARE(textColour(label(mc::window, mc::heading)), kBlack);
    }

    // Every text of every window whose colour is its own, against what lies behind it.
    void darkPaletteTextsReach4Point5() {
        QApplication::setPalette(darkDesktopPalette());
        openEveryWindow();
        const QColor plain = darkDesktopPalette().color(QPalette::WindowText);
        QStringList coloured;
        for (const char* name : {mw::window, mc::window, pr::window, ab::window}) {
            QWidget* top = windowNamed(name);
            QVERIFY2(top, name);
            for (QWidget* widget : top->findChildren<QWidget*>()) {
                if (textColour(widget) == plain || !widget->isVisibleTo(top)) continue;
                coloured << QLatin1String(name) + QLatin1Char('.') + widget->objectName();
                const double contrast = contrastRatio(textColour(widget), backgroundOf(widget));
                QVERIFY2(contrast >= 4.5,
                         qPrintable(coloured.last() + QStringLiteral(": %1").arg(contrast)));
            }
        }
        // The boxes take the desktop's dark colours too, switched on and off.
        const std::pair<const char*, const char*> binaryOptions[] = {
            {mw::window, mw::converter::binaryMode}, {mc::window, mc::binaryRow}};
        for (const auto& [name, binary] : binaryOptions) {
            child<QRadioButton>(windowNamed(name), binary)->click();
            for (QLineEdit* box : windowNamed(name)->findChildren<QLineEdit*>()) {
                if (!box->isEnabled()) continue;
                const QPalette colours = box->palette();
                QVERIFY2(contrastRatio(colours.color(QPalette::Text),
                                       colours.color(QPalette::Base)) >= 4.5,
                         qPrintable(box->objectName()));
            }
        }
        for (const char* name : {"Form1.Label16", "Form1.Label17", "Form1.Label19", "Form1.Label20",
                                 "Form1.Label21", "Form2.Label4", "frmAbout.Label2"})
            QVERIFY2(coloured.contains(QLatin1String(name)), qPrintable(coloured.join(' ')));
    }

    void darkShadesKeepTheirHue() {
        QApplication::setPalette(darkDesktopPalette());
        openEveryWindow();
        const struct {
            const char *window, *name;
            QColor design;
        } texts[] = {{mw::window, mw::converter::caption, kRed},
                     {mw::window, mw::info::web, kBlue},
                     {mc::window, mc::heading, kBlack}};
        for (const auto& text : texts) {
            const QColor shown = textColour(label(text.window, text.name));
            QCOMPARE(shown.hslHue(), text.design.hslHue());
            QVERIFY2(shown.lightness() > text.design.lightness(), text.name);
        }
    }

    // A desktop switching its theme while the program runs.
    void followsAPaletteSwitch() {
        openMainWindow();
        QLabel* hint = label(mw::window, mw::converter::caption);
        QApplication::setPalette(darkDesktopPalette());
        QVERIFY(contrastRatio(textColour(hint), backgroundOf(hint)) >= 4.5);
        QApplication::setPalette(light);
        QCOMPARE(textColour(hint), kRed);
    }
};

PELMORA_UI_TEST_MAIN(TestDarkPalette)
#include "tst_dark_palette.moc"
