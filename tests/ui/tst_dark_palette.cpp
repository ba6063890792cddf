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
#include <QStyle>

#include <algorithm>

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
    // Reading the Active group pins the group, so the colour compared is the same whether or not
    // the test windows currently have focus.
    return widget->palette().color(QPalette::Active, QPalette::WindowText);
}
// The parent's Window colour stands in for what lies behind the text. The widget must have a
// parent; findChildren never returns the top-level window itself, so every widget the scan passes
// here has one.
QColor backgroundOf(QWidget* widget) {
    return widget->parentWidget()->palette().color(QPalette::Window);
}

} // namespace

// Each slot opens its own windows. cleanup closes them and puts back the palette captured in
// initTestCase, so a slot that installs the dark palette never leaks it into the next slot.
class TestDarkPalette : public MainWindowTest {
    Q_OBJECT

    QPalette light;

    // Opens the four windows the scans look for. The main window comes first; the converter opens
    // through the main window's radio button, the About box through its menu action, and the
    // new-version prompt through showNewVersionPrompt.
    void openEveryWindow() {
        openMainWindow();
        child<QRadioButton>(window.get(), mw::maskConverter)->click();
        window->findChild<QAction*>(QLatin1String(mw::menu::aboutBox))->trigger();
        showNewVersionPrompt(window.get(), fx->services());
    }
    // Scans every top-level widget in turn. A hidden window with the right name is passed over, so
    // a window closed by an earlier slot is never matched. If no visible window has the name, the
    // result is nullptr, which callers check with QVERIFY2 or pass on.
    QWidget* windowNamed(const char* name) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name) && top->isVisible()) return top;
        return nullptr;
    }
    // Gives nullptr when either the window or the label is missing.
    QLabel* label(const char* windowName, const char* name) {
        QWidget* top = windowNamed(windowName);
        return top ? top->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    }

private slots:
    // Taken before any slot changes the palette, so this is the platform's own palette.
    // lightPaletteKeepsTheDesignColours requires that it is not dark.
    void initTestCase() { light = QApplication::palette(); }
    void cleanup() {
        closeMainWindow();
        QApplication::setPalette(light);
    }

    void lightPaletteKeepsTheDesignColours() {
        QVERIFY(!isDarkPalette(light));
        openEveryWindow();
        // These are the four main-window texts drawn in the design red. Each must come out as
        // exactly kRed, not merely a close shade.
        for (const char* name : {mw::converter::caption, mw::analysis::hint,
                                 mw::analysis::hintCaption, mw::analysis::hintResult})
            QCOMPARE(textColour(label(mw::window, name)), kRed);
        QCOMPARE(textColour(label(mw::window, mw::info::web)), kBlue);
        QCOMPARE(textColour(label(ab::window, ab::web)), kBlue);
        QCOMPARE(textColour(label(mc::window, mc::heading)), kBlack);
    }

    // Every text of every window whose colour is its own, against what lies behind it.
    void darkPaletteTextsReach4Point5() {
        // The palette is set before the windows open, so they are built under it.
        // followsAPaletteSwitch covers a switch made after opening.
        QApplication::setPalette(darkDesktopPalette());
        openEveryWindow();
        // Any widget whose text colour equals the palette's plain text colour is treated as not
        // coloured by the program and is skipped.
        const QColor plain = darkDesktopPalette().color(QPalette::WindowText);
        QStringList coloured;
        for (const char* name : {mw::window, mc::window, pr::window, ab::window}) {
            QWidget* top = windowNamed(name);
            QVERIFY2(top, name);
            for (QWidget* widget : top->findChildren<QWidget*>()) {
                if (textColour(widget) == plain || !widget->isVisibleTo(top)) continue;
                // Records the widget as window-name.object-name, the form the check at the end of
                // this slot looks up.
                coloured << QLatin1String(name) + QLatin1Char('.') + widget->objectName();
                const double contrast = contrastRatio(textColour(widget), backgroundOf(widget));
                // 4.5:1 is the WCAG minimum contrast for normal-size text.
                QVERIFY2(contrast >= 4.5,
                         qPrintable(coloured.last() + QStringLiteral(": %1").arg(contrast)));
            }
        }
        // The boxes take the desktop's dark colours too, switched on and off.
        const std::pair<const char*, const char*> binaryOptions[] = {
            {mw::window, mw::converter::binaryMode}, {mc::window, mc::binaryRow}};
        // Clicking the binary option changes which boxes are enabled. Disabled boxes are skipped
        // because they are greyed whatever their colours. Each enabled box's own Text colour is
        // measured against its own Base colour.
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
        // These texts must have been counted as coloured. If the colours were never applied, every
        // label would equal the plain colour, be skipped, and let the contrast loop pass on
        // nothing.
        for (const char* name : {"Form1.Label16", "Form1.Label17", "Form1.Label19", "Form1.Label20",
                                 "Form1.Label21", "frmAbout.Label2"})
            QVERIFY2(coloured.contains(QLatin1String(name)), qPrintable(coloured.join(' ')));
    }

    // Measured on the rendered windows: every entry box's outline and every unchosen option's
    // ring stands out from the window at 3:1 (they vanished at 1.2:1), result boxes look
    // unlike the boxes that take input, and black texts (the converter's heading, the About
    // texts) are at the desktop's normal text contrast, not at a bare 4.5:1 that reads as
    // switched off.
    void darkPaletteControlsStandOut() {
        // Renders and measures the real pixels instead of trusting palette roles, because the
        // style may draw frames in colours no palette role names.
        QApplication::setPalette(darkDesktopPalette());
        openEveryWindow();
        const QColor around = darkDesktopPalette().color(QPalette::Window);
        // Returns the highest contrast that any pixel in the area reaches against the given
        // colour. It starts at 1 because 1:1 is the lowest ratio possible, so an empty area yields
        // 1.
        const auto strongest = [](const QImage& shot, const QRect& area, const QColor& against) {
            double most = 1;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    most = std::max(most, contrastRatio(shot.pixelColor(x, y), against));
            return most;
        };
        for (const char* name : {mw::window, mc::window}) {
            QWidget* top = windowNamed(name);
            // The positions below are mapped into this window's coordinates so that they index
            // this image directly.
            const QImage shot = top->grab().toImage();
            const auto place = [top](QWidget* w) {
                return QRect(w->mapTo(top, QPoint()), w->size());
            };
            for (QLineEdit* box : top->findChildren<QLineEdit*>()) {
                // Boxes that belong to another top-level window parented under this one are
                // skipped; their pixels are not in this grab.
                if (box->window() != top || !box->isVisibleTo(top)) continue;
                const QRect at = place(box);
                // A three-pixel strip from the box's left edge at mid height crosses the outline
                // whatever its exact width. For a box at x 10 to 109, it samples pixels 10, 11 and
                // 12.
                const QRect leftEdge(at.left(), at.center().y(), 3, 1);
                const double outline = strongest(shot, leftEdge, around);
                QVERIFY2(outline >= 3, qPrintable(QStringLiteral("%1.%2: %3")
                                                      .arg(QLatin1String(name), box->objectName())
                                                      .arg(outline)));
            }
            for (QRadioButton* option : top->findChildren<QRadioButton*>()) {
                if (option->window() != top || option->isChecked() || !option->isVisibleTo(top))
                    continue;
                // The strip spans half the indicator's width from the option's left edge, so it
                // crosses the ring's left side.
                const int side = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth,
                                                              nullptr, option);
                const QRect at = place(option);
                const double ring =
                    strongest(shot, QRect(at.left(), at.center().y(), side / 2, 1), around);
                QVERIFY2(
                    ring >= 3,
                    qPrintable(
                        QStringLiteral("%1.%2: %3").arg(name, option->objectName()).arg(ring)));
            }
        }
        // An input box and a result box of the main window, both empty, inside their frames.
        QWidget* main = windowNamed(mw::window);
        const QImage shot = main->grab().toImage();
        const auto inside = [&](const char* name) {
            QWidget* box = child<QWidget>(main, name);
            // The sample point sits 4 px in from the right side at mid height, past the frame, so
            // it lands on the box's fill rather than its outline.
            const QPoint at = box->mapTo(main, QPoint(box->width() - 4, box->height() / 2));
            return shot.pixelColor(at);
        };
        // The same 1.2:1 figure as the vanished outlines: below it, the two fills are not told
        // apart.
        QVERIFY2(contrastRatio(inside(mw::planner::count), inside(mw::planner::mask)) >= 1.2,
                 "result boxes look like input boxes");

        // This is the contrast of the palette's own text against its window. Each black text must
        // reach 90% of it; for example, a normal of 15 requires at least 13.5.
        const double normal =
            contrastRatio(darkDesktopPalette().color(QPalette::WindowText), around);
        const std::pair<const char*, const char*> blackTexts[] = {{mc::window, mc::heading},
                                                                  {ab::window, ab::title},
                                                                  {ab::window, ab::description},
                                                                  {ab::window, ab::disclaimer}};
        for (const auto& [windowName, name] : blackTexts) {
            QLabel* text = label(windowName, name);
            // The texts lie in two different windows, so each is measured on a grab of its own
            // window.
            QWidget* top = text->window();
            const double reached = strongest(
                top->grab().toImage(), QRect(text->mapTo(top, QPoint()), text->size()), around);
            QVERIFY2(reached >= 0.9 * normal,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(name).arg(reached).arg(normal)));
        }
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
            // Qt gives -1 as the hue of an achromatic colour. For kBlack, the dark shade must
            // therefore be a grey, and lighter than black.
            QCOMPARE(shown.hslHue(), text.design.hslHue());
            QVERIFY2(shown.lightness() > text.design.lightness(), text.name);
        }
    }

    // A desktop switching its theme while the program runs.
    void followsAPaletteSwitch() {
        openMainWindow();
        // The label is looked up once, before the switch. The same widget must then update in
        // place on each palette change, and end back at exact red.
        QLabel* hint = label(mw::window, mw::converter::caption);
        QApplication::setPalette(darkDesktopPalette());
        QVERIFY(contrastRatio(textColour(hint), backgroundOf(hint)) >= 4.5);
        QApplication::setPalette(light);
        QCOMPARE(textColour(hint), kRed);
    }
};

PELMORA_UI_TEST_MAIN(TestDarkPalette)
#include "tst_dark_palette.moc"
