// The paste and drop filters of every entry box, in the main window and the mask converter,
// on real widgets offscreen: any text pasted with Ctrl+V, dropped, or typed key by key into
// any box leaves every box holding only what its filter lets through, and the automatic
// advance moves the focus a bounded number of times (a loop would never end).

#include "fuzz/fuzz_support.h"

#include "tests/support/ui_fixture.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/mask_converter_names.h"
#include "ui/mask_converter_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>

#include <memory>
#include <vector>

namespace mc = pelmora::mask_converter_names;
namespace mw = pelmora::main_window_names;

using namespace pelmora;
using pelmora::test::child;

namespace {

struct Box {
    QWidget* owner;
    const char* name;
    QLatin1String allowed; // empty: anything
};

const QLatin1String kDigits("0123456789");
const QLatin1String kBits("01");

struct Session {
    test::FakeMessageBoxes messages;
    test::FakeDesktop desktop;
    test::FakeDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    QPointer<MaskConverterWindow> converter;
    std::vector<Box> boxes;
    int focusMoves = 0;

    Session() {
        Services services{&messages, &desktop, &dialogs};
        services.versionFileUrl = QUrl();
        services.checkVersionAtStart = false;
        window = std::make_unique<MainWindow>(services);
        window->show();
        window->expand(); // the analysis and the number converter lie in the expanded part
        window->showMaskConverter();
        converter = window->findChild<MaskConverterWindow*>();
        if (!converter) fuzz::fail("the mask converter opens", __FILE__, __LINE__);
        QWidget* main = window->centralWidget();
        for (const char* name :
             {mw::planner::firstOctet, mw::planner::secondOctet, mw::planner::thirdOctet,
              mw::planner::count, mw::analysis::address[0], mw::analysis::address[1],
              mw::analysis::address[2], mw::analysis::address[3], mw::analysis::mask[0],
              mw::analysis::mask[1], mw::analysis::mask[2], mw::analysis::mask[3],
              mw::converter::decimalInput})
            boxes.push_back({main, name, kDigits});
        boxes.push_back({main, mw::converter::binaryInput, kBits});
        for (const char* name : {mc::input[0], mc::input[1], mc::input[2], mc::input[3]})
            boxes.push_back({converter, name, kDigits});
        for (const char* name : {mc::input[4], mc::input[5], mc::input[6], mc::input[7]})
            boxes.push_back({converter, name, kBits});
        boxes.push_back({converter, mc::input[8], QLatin1String()});
        QObject::connect(qApp, &QApplication::focusChanged, [this] { ++focusMoves; });
    }

    QLineEdit* lineEdit(const Box& box) { return child<QLineEdit>(box.owner, box.name); }
    bool isBox(const QWidget* widget) {
        for (const Box& each : boxes)
            if (lineEdit(each) == widget) return true;
        return false;
    }
};

Session* session = nullptr;

bool holdsOnly(const QString& text, QLatin1String allowed) {
    if (allowed.isEmpty()) return true;
    for (const QChar c : text)
        if (c.unicode() > 0x7F || !allowed.contains(c)) return false;
    return true;
}

Qt::Key keyFor(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
    switch (c.unicode()) {
    case '.':
        return Qt::Key_Period;
    case '\b':
        return Qt::Key_Backspace;
    case '\r':
        return Qt::Key_Return;
    case '\t':
        return Qt::Key_Tab;
    default:
        return c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
    }
}

void drop(QLineEdit* box, const QString& text) {
    QMimeData mime;
    mime.setText(text);
    const QPoint at = box->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dropped);
}

} // namespace

// Qt keeps caches (fonts, styles, fontconfig's patterns) for the life of the program: they are
// no leak of one input, and no leak of the program either.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int appArgc = 1;
    static char appName[] = "fuzz_entry";
    static char* appArgv[] = {appName, nullptr};
    new QApplication(appArgc, appArgv);
    session = new Session;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Session& s = *session;
    // Every input starts from the same state: empty boxes, a mode and a row chosen here.
    QWidget* main = s.window->centralWidget();
    child<QRadioButton>(main,
                        in.ConsumeBool() ? mw::converter::decimalMode : mw::converter::binaryMode)
        ->click();
    s.converter->setUpRow(static_cast<MaskRow>(in.ConsumeIntegralInRange(0, 2)));
    // setText forgets the undo history that clear() would keep growing.
    for (const Box& each : s.boxes)
        s.lineEdit(each)->setText(QString());
    const Box& target = s.boxes[in.ConsumeIntegralInRange<std::size_t>(0, s.boxes.size() - 1)];
    const int how = in.ConsumeIntegralInRange(0, 2);
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));

    QLineEdit* box = s.lineEdit(target);
    box->activateWindow();
    QCoreApplication::processEvents(); // the offscreen platform activates from its queue
    box->setFocus();
    s.focusMoves = 0;
    if (how == 0) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == 1) {
        drop(box, text);
    } else {
        // Keys go wherever the focus is, as long as it is in a box: a button the advance
        // reached would take Space and open windows that are not under test.
        for (const QChar c : text) {
            QWidget* focused = QApplication::focusWidget();
            if (!s.isBox(focused)) break;
            QTest::sendKeyEvent(QTest::Click, focused, keyFor(c), QString(c), Qt::NoModifier);
        }
    }
    QCoreApplication::processEvents();
    s.messages.shown.clear();

    FUZZ_CHECK(s.focusMoves <= 2 * static_cast<int>(s.boxes.size() + text.size()) + 4);
    for (const Box& each : s.boxes)
        FUZZ_CHECK(holdsOnly(s.lineEdit(each)->text(), each.allowed));
    return 0;
}
