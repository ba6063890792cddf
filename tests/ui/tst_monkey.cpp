// A keyboard, paste and click monkey over all four windows. It sends random keys (digits,
// letters, the period, arrows, editing keys, the menu shortcuts), pastes random clipboard
// texts, clicks every box and button that can be clicked, opens and closes the secondary
// windows and answers every question at random, and after every step checks what the
// program promises whatever the user does: the boxes hold only what their filters let
// through, the list shown is the list of the plan shown, nothing is left half-written,
// and the main window stays open.
//
// Now and then it types a whole address and count into the planner, as users mostly do:
// random keys alone seldom make a plan for the rest of its moves to work on.
//
// The run is fixed by its seed, so a failure replays exactly. For a longer run:
//   PELMORA_MONKEY_SEED=7 PELMORA_MONKEY_STEPS=200000 tst_monkey
#include "core/forms/mask_conversion.h"
#include "platform/twips.h"
#include "tests/support/monkey_run.h"
#include "tests/ui/main_window_test.h"
#include "ui/about_box.h"
#include "ui/about_box_names.h"
#include "ui/link_label.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/mask_converter_names.h"
#include "ui/mask_converter_window.h"
#include "ui/new_version_prompt.h"
#include "ui/subnet_list_view.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

namespace ab = pelmora::about_box_names;
namespace mc = pelmora::mask_converter_names;
namespace mw = pelmora::main_window_names;

using namespace pelmora;
using namespace pelmora::test;

namespace {

constexpr std::uint32_t kDefaultSeed = 20131129;
constexpr int kDefaultSteps = 3000;
constexpr int kTrailLength = 40; // steps shown when a promise breaks

const QString kReportName = QStringLiteral("子网划分结果.txt");

bool holdsOnly(const QString& text, QLatin1String allowed) {
    for (const QChar c : text)
        if (c.unicode() > 0x7F || !allowed.contains(c)) return false;
    return true;
}

const QLatin1String kDigits("0123456789");
const QLatin1String kBits("01");

// Clipboard texts worth pasting: whole addresses with and without masks, masks, bit
// strings, numbers out of range, and text no box should take.
const QStringList kPastedAddresses{
    "192.168.1.77/27", "10.1.2.3/8",         "172.16.5.4 255.255.240.0",
    "192.168.1.0",     "10.0.0.1/255.0.0.0", " 172.16.0.0 ",
    "0.0.0.0/0",       "192.168.001.010/24"};
const QStringList kPastedNumbers{"255.255.255.224", "11111111",   "00000000", "101", "4194304",
                                 "16385",           "9999999999", "0",        "00"};
const QStringList kPastedJunk{
    "256.1.1.1", "1.2.3", "192.168.1.77/33",     "-3",      "1e3", "a1b2c3", "1\r\n2\r\n3",
    "\t7\t",     "",      "１９２.１６８.１.１", "子网划分"};
const QStringList kPasteTexts = kPastedAddresses + kPastedNumbers + kPastedJunk;

} // namespace

class TestMonkey : public MainWindowTest, private MonkeyRun {
    Q_OBJECT

public:
    TestMonkey() : MonkeyRun(kDefaultSeed, kDefaultSteps, kTrailLength) {}

private:
    // How far the run got: steps that ended with a list shown, with the converter open,
    // and the messages seen, by text. Printed at the end.
    int listed = 0, converterOpen = 0;
    QMap<QString, int> messagesSeen;

    QString randomString(QLatin1String alphabet, int maxLength) {
        QString text;
        for (int i = 1 + pick(maxLength); i > 0; --i)
            text.append(alphabet[pick(int(alphabet.size()))]);
        return text;
    }
    // ---- the windows the monkey can reach -------------------------------------------------

    // The main window first, then the secondary windows that are open.
    QList<QWidget*> openWindows() {
        QList<QWidget*> windows{window.get()};
        for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isWindow() && w->isVisible() &&
                (qobject_cast<MaskConverterWindow*>(w) || qobject_cast<NewVersionPrompt*>(w) ||
                 qobject_cast<AboutBox*>(w)))
                windows.append(w);
        return windows;
    }
    MaskConverterWindow* maskConverter() {
        for (MaskConverterWindow* form2 : window->findChildren<MaskConverterWindow*>())
            if (form2->isVisible()) return form2;
        return nullptr;
    }
    QWidget* focusTarget() {
        if (QWidget* focused = QApplication::focusWidget()) return focused;
        QWidget* active = QApplication::activeWindow();
        return active ? active : window.get();
    }
    void activate(QWidget* w) {
        if (QApplication::activeWindow() == w) return;
        w->activateWindow();
        QCoreApplication::processEvents();
    }

    // ---- the monkey's moves ----------------------------------------------------------------

    void pressKey() {
        QWidget* target = focusTarget();
        const QString where =
            target->objectName() + QLatin1Char('@') + target->window()->objectName();
        const int kind = pick(100);
        if (kind < 40) {
            const char c = kDigits[pick(10)].toLatin1();
            note(QStringLiteral("key %1 in %2").arg(QChar::fromLatin1(c)).arg(where));
            QTest::keyClick(target, c);
        } else if (kind < 47) {
            const char c = static_cast<char>((chance(50) ? 'a' : 'A') + pick(26));
            note(QStringLiteral("key %1 in %2").arg(QChar::fromLatin1(c)).arg(where));
            QTest::keyClick(target, c);
        } else if (kind < 50) {
            // A character outside Latin-1: a full-width digit or an ideograph.
            const QString text = chance(50) ? QStringLiteral("７") : QStringLiteral("网");
            note(QStringLiteral("key %1 in %2").arg(text, where));
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, Qt::NoModifier);
        } else {
            struct Key {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                const char* name;
            };
            static const Key keys[] = {
                {Qt::Key_Period, Qt::NoModifier, "."},
                {Qt::Key_Period, Qt::KeypadModifier, "keypad ."},
                {Qt::Key_Space, Qt::NoModifier, "Space"},
                {Qt::Key_Left, Qt::NoModifier, "Left"},
                {Qt::Key_Right, Qt::NoModifier, "Right"},
                {Qt::Key_Up, Qt::NoModifier, "Up"},
                {Qt::Key_Down, Qt::NoModifier, "Down"},
                {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
                {Qt::Key_Right, Qt::ControlModifier, "Ctrl+Right"},
                {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
                {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
                {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
                {Qt::Key_Delete, Qt::NoModifier, "Delete"},
                {Qt::Key_Return, Qt::NoModifier, "Enter"},
                {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
                {Qt::Key_Tab, Qt::NoModifier, "Tab"},
                {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
                {Qt::Key_Home, Qt::NoModifier, "Home"},
                {Qt::Key_End, Qt::NoModifier, "End"},
                {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
                {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
                {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
                {Qt::Key_Escape, Qt::NoModifier, "Escape"},
                {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
                {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
                {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
                {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
                {Qt::Key_S, Qt::ControlModifier, "Ctrl+S"},
                {Qt::Key_T, Qt::ControlModifier, "Ctrl+T"},
                {Qt::Key_R, Qt::ControlModifier, "Ctrl+R"},
                {Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q"},
            };
            const Key& key = keys[pick(int(std::size(keys)))];
            note(QStringLiteral("key %1 in %2").arg(QLatin1String(key.name), where));
            xKeyClick(target, key.key, key.modifiers); // with the text X gives the key
        }
    }

    // A number typed in one go, as a user types an octet or a count, often followed by
    // the key that moves on or calculates.
    void typeNumber() {
        QString digits = QString::number(1 + pick(2)); // octets and counts mostly start low
        for (int i = pick(4); i > 0; --i)
            digits.append(QChar(u'0' + pick(10)));
        QWidget* target = focusTarget();
        note(QStringLiteral("type %1 in %2@%3")
                 .arg(digits, target->objectName(), target->window()->objectName()));
        // Each key goes where the focus is by then: a full box passes it on.
        for (const QChar c : std::as_const(digits))
            QTest::keyClick(focusTarget(), c.toLatin1());
        if (chance(50)) return;
        static const Qt::Key after[] = {Qt::Key_Period, Qt::Key_Return, Qt::Key_Right, Qt::Key_Tab};
        const Qt::Key key = after[pick(int(std::size(after)))];
        note(QStringLiteral("then key %1").arg(QKeySequence(key).toString()));
        QTest::keyClick(focusTarget(), key);
    }

    // What users do most: an address and a count typed into the planner, then Enter.
    void typePlan() {
        activate(window.get());
        const QString count = QString::number(
            std::uniform_int_distribution<int>(1, 1 << pick(23))(rng)); // up to 2^22
        const QStringList values{QString::number(1 + pick(233)), QString::number(pick(256)),
                                 QString::number(pick(256)), count};
        note(QStringLiteral("plan %1 for %2").arg(values.mid(0, 3).join(QLatin1Char('.')), count));
        const char* const boxes[] = {mw::planner::firstOctet, mw::planner::secondOctet,
                                     mw::planner::thirdOctet, mw::planner::count};
        for (int i = 0; i < 4; ++i) {
            QLineEdit* box = child<QLineEdit>(window->centralWidget(), boxes[i]);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : values[i])
                QTest::keyClick(focusTarget(), c.toLatin1());
        }
        QTest::keyClick(focusTarget(), Qt::Key_Return);
    }

    void paste() {
        QString text;
        switch (pick(4)) {
        case 0:
            text = randomString(kDigits, 12);
            break;
        case 1:
            text = randomString(kBits, 40);
            break;
        default:
            text = kPasteTexts[pick(int(kPasteTexts.size()))];
            break;
        }
        QGuiApplication::clipboard()->setText(text);
        QWidget* target = focusTarget();
        note(QStringLiteral("paste \"%1\" in %2@%3")
                 .arg(text, target->objectName(), target->window()->objectName()));
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }

    void click() {
        QList<QWidget*> targets;
        for (QWidget* w : openWindows()) {
            const auto add = [&targets](const auto& widgets) {
                for (QWidget* widget : widgets)
                    if (widget->isVisible() && widget->isEnabled()) targets.append(widget);
            };
            add(w->findChildren<QLineEdit*>());
            add(w->findChildren<QAbstractButton*>());
            add(w->findChildren<SubnetListView*>());
            add(w->findChildren<LinkLabel*>());
        }
        if (targets.isEmpty()) return;
        QWidget* target = targets[pick(int(targets.size()))];
        note(QStringLiteral("click %1@%2")
                 .arg(target->objectName(), target->window()->objectName()));
        activate(target->window());
        // Option buttons are hit on their round mark; boxes and buttons anywhere.
        const QPoint at = qobject_cast<QRadioButton*>(target)
                              ? QPoint(8, target->height() / 2)
                              : QPoint(1 + pick(std::max(1, target->width() - 2)),
                                       1 + pick(std::max(1, target->height() - 2)));
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }

    void windowMove() {
        switch (pick(6)) {
        case 0:
            note(QStringLiteral("menu aboutt"));
            window->findChild<QAction*>(QLatin1String(mw::menu::aboutBox))->trigger();
            break;
        case 1:
            note(QStringLiteral("menu update"));
            window->findChild<QAction*>(QLatin1String(mw::menu::checkForUpdate))->trigger();
            break;
        case 2:
            // What the version check does when another version is published.
            note(QStringLiteral("new-version prompt"));
            showNewVersionPrompt(window.get(), fx->services());
            break;
        case 3: {
            const QList<QWidget*> windows = openWindows();
            if (windows.size() < 2) return;
            QWidget* closing = windows[1 + pick(int(windows.size()) - 1)];
            note(QStringLiteral("close %1").arg(closing->objectName()));
            closing->close();
            break;
        }
        default: {
            // Back to the main window as often as to all the others together.
            const QList<QWidget*> windows = openWindows();
            QWidget* chosen = chance(50) ? window.get() : windows[pick(int(windows.size()))];
            note(QStringLiteral("activate %1").arg(chosen->objectName()));
            activate(chosen);
            break;
        }
        }
    }

    void oneStep() {
        // The answers to whatever this step asks, from the same seed.
        fx->messages.answers.clear();
        for (int i = 0; i < 3; ++i)
            fx->messages.answers.push_back(chance(50) ? MessageAnswer::Yes : MessageAnswer::No);
        const int move = pick(100);
        if (move < 3)
            typePlan();
        else if (move < 38)
            pressKey();
        else if (move < 58)
            typeNumber();
        else if (move < 70)
            paste();
        else if (move < 92)
            click();
        else
            windowMove();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the promises ----------------------------------------------------------------------

    void checkBoxes(QWidget* owner, const QStringList& names, QLatin1String allowed,
                    const char* what) {
        for (const QString& name : names) {
            const QString text = child<QLineEdit>(owner, qPrintable(name))->text();
            if (!holdsOnly(text, allowed))
                breaks(QStringLiteral("%1 %2 holds \"%3\", not only %4")
                           .arg(owner->objectName(), name, text, QLatin1String(what)));
        }
    }

    // The list shown is the list of the plan shown: as many lines as Text9 says, under the
    // octets of Label2 that the class of Label7 keeps.
    void checkListBelongsToPlan() {
        const auto* list = child<SubnetListView>(window->centralWidget(), mw::planner::list);
        if (list->isEmpty()) return;
        ++listed;
        const SubnetListing& listing = list->listing();
        const QString count =
            child<QLineEdit>(window->centralWidget(), mw::planner::subnetCount)->text();
        const QString address =
            child<QLabel>(window->centralWidget(), mw::planner::address)->text();
        const QString letter =
            child<QLabel>(window->centralWidget(), mw::planner::classLetter)->text();
        if (QString::number(listing.lineCount()) != count)
            breaks(QStringLiteral("the list has %1 lines, Text9 says %2")
                       .arg(listing.lineCount())
                       .arg(count));
        const int kept = 3 - listing.classHostBits() / 8 + 1; // A keeps 1, B 2, C 3
        const QString listedLetter = QString(QChar(QLatin1Char('A' + kept - 1)));
        if (listedLetter != letter)
            breaks(QStringLiteral("the list is of class %1, Label7 says %2")
                       .arg(listedLetter, letter));
        const QStringList octets = address.split(QLatin1Char('.'));
        QString prefix;
        for (int i = 0; i < kept; ++i) {
            const QString octet = QString::fromStdString(listing.octets()[std::size_t(i)]);
            if (octets.value(i) != octet)
                breaks(QStringLiteral("the list's octet %1 is \"%2\", Label2 says %3")
                           .arg(i + 1)
                           .arg(octet, address));
            prefix += octet + QLatin1Char('.');
        }
        const QString first = QString::fromStdString(listing.line(0));
        if (!first.startsWith(prefix))
            breaks(QStringLiteral("the first line %1 does not start with %2").arg(first, prefix));
    }

    // States that follow from the texts and the chosen options, whatever came before.
    void checkStates() {
        QWidget* client = window->centralWidget();
        // Expand and collapse change nothing but the width, which is one of two.
        const int width = window->width();
        if (width != twips(12135 - 90) && width != twips(7260 - 90))
            breaks(QStringLiteral("the main window is %1 pixels wide").arg(width));
        if (child<QLineEdit>(client, mw::planner::fourthOctet)->text() != QLatin1String("0"))
            breaks(QStringLiteral("Text4 no longer holds 0"));
        if (!child<QLineEdit>(client, mw::planner::count)->text().isEmpty() &&
            !child<QLabel>(client, mw::planner::countHint)->isHidden())
            breaks(QStringLiteral("the hint Label10 shows beside a count"));

        // The number converter: the other mode's input box is switched off.
        const bool decimal = child<QRadioButton>(client, mw::converter::decimalMode)->isChecked();
        if (decimal == child<QRadioButton>(client, mw::converter::binaryMode)->isChecked())
            breaks(QStringLiteral("the number converter has not exactly one mode"));
        if (child<QLineEdit>(client, mw::converter::decimalInput)->isEnabled() != decimal ||
            child<QLineEdit>(client, mw::converter::binaryInput)->isEnabled() == decimal)
            breaks(QStringLiteral("the number converter's other input box is switched on"));

        // Option3 is selected exactly while the mask converter is open, and there only the
        // chosen row takes input.
        MaskConverterWindow* form2 = maskConverter();
        if (child<QRadioButton>(client, mw::maskConverter)->isChecked() != (form2 != nullptr))
            breaks(QStringLiteral("Option3 is %1 while the mask converter is %2")
                       .arg(form2 ? QStringLiteral("clear") : QStringLiteral("selected"),
                            form2 ? QStringLiteral("open") : QStringLiteral("closed")));
        if (form2) {
            const MaskRow rows[] = {MaskRow::Decimal, MaskRow::Binary, MaskRow::Count};
            int chosen = 0;
            for (int i = 0; i < 3; ++i) {
                if (!child<QRadioButton>(form2, mc::rows[i])->isChecked()) continue;
                ++chosen;
                for (std::size_t box = 0; box < kMaskBoxes; ++box) {
                    const char* name = mc::input[box];
                    if (child<QLineEdit>(form2, name)->isEnabled() != isInputOf(rows[i], box))
                        breaks(QStringLiteral("the mask converter's %1 is %2 in row %3")
                                   .arg(QLatin1String(name))
                                   .arg(isInputOf(rows[i], box) ? "off" : "on")
                                   .arg(i + 1));
                }
            }
            if (chosen != 1)
                breaks(QStringLiteral("the mask converter has %1 rows chosen").arg(chosen));
        }

        // Without a network the version check answers at once: no check is left running.
        if (QApplication::overrideCursor())
            breaks(QStringLiteral("the busy cursor stays after the check"));
        for (AboutBox* about : window->findChildren<AboutBox*>())
            if (!child<QPushButton>(about, ab::checkForUpdate)->isEnabled())
                breaks(QStringLiteral("the About box's 检查更新 stays switched off"));
    }

    void checkPromises() {
        if (!window->isVisible()) breaks(QStringLiteral("the main window closed unasked"));
        checkBoxes(window->centralWidget(),
                   {mw::planner::firstOctet, mw::planner::secondOctet, mw::planner::thirdOctet,
                    mw::planner::count, mw::analysis::address[0], mw::analysis::address[1],
                    mw::analysis::address[2], mw::analysis::address[3], mw::analysis::mask[0],
                    mw::analysis::mask[1], mw::analysis::mask[2], mw::analysis::mask[3],
                    mw::converter::decimalInput},
                   kDigits, "digits");
        checkBoxes(window->centralWidget(), {mw::converter::binaryInput}, kBits, "0 and 1");
        if (MaskConverterWindow* form2 = maskConverter()) {
            ++converterOpen;
            checkBoxes(form2, {mc::input[0], mc::input[1], mc::input[2], mc::input[3]}, kDigits,
                       "digits");
            checkBoxes(form2, {mc::input[4], mc::input[5], mc::input[6], mc::input[7]}, kBits,
                       "0 and 1");
        }
        checkListBelongsToPlan();
        checkStates();

        int prompts = 0;
        for (NewVersionPrompt* prompt : window->findChildren<NewVersionPrompt*>())
            prompts += prompt->isVisible();
        if (prompts > 1) breaks(QStringLiteral("%1 new-version prompts open").arg(prompts));
        if (window->findChildren<AboutBox*>().size() > 1)
            breaks(QStringLiteral("more than one About box"));

        // The working folder is writable: a save never fails here, and never leaves a
        // staging file behind.
        for (const ShownMessage& shown : std::as_const(fx->messages.shown)) {
            ++messagesSeen[shown.text.left(12)];
            const auto* list = child<SubnetListView>(window->centralWidget(), mw::planner::list);
            if (shown.text == QStringLiteral("已复制到剪贴板！") && list->lineCount() <= 4096 &&
                QGuiApplication::clipboard()->text() != list->text())
                breaks(QStringLiteral("the clipboard does not hold the list just copied"));
            if (shown.text.startsWith(QStringLiteral("保存失败")))
                breaks(QStringLiteral("a save failed: ") + shown.text);
        }
        fx->messages.shown.clear();
        const QStringList files =
            QDir(fx->path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        if (!files.isEmpty() && files != QStringList{kReportName})
            breaks(QStringLiteral("the working folder holds ") + files.join(QLatin1String(", ")));
        for (const QString& opened : std::as_const(fx->desktop.files))
            if (!QFileInfo(opened).isFile())
                breaks(QStringLiteral("the viewer was given a missing file ") + opened);
    }

private slots:
    void initTestCase() {
        // The offscreen platform says so each time a window is raised or sized; the monkey
        // does both thousands of times.
        static const QtMessageHandler testLog = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                if (!text.startsWith(QLatin1String("This plugin does not support")))
                    testLog(type, context, text);
            });
    }
    void init() { openMainWindow(); }
    void cleanup() { closeMainWindow(); }

    void randomUseKeepsThePromises() {
        QElapsedTimer clock;
        clock.start();
        const QString failure = runSteps([this] {
            oneStep();
            checkPromises();
        });
        if (!failure.isEmpty()) QFAIL(qPrintable(failure));
        qInfo("seed %u: %d steps in %lld ms; a list shown after %d, the converter open after %d",
              seed, steps, static_cast<long long>(clock.elapsed()), listed, converterOpen);
        for (auto it = messagesSeen.cbegin(); it != messagesSeen.cend(); ++it)
            qInfo("  %5d x %s", it.value(), qPrintable(it.key()));
    }
};

PELMORA_UI_TEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
