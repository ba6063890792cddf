// The online version check against a local web server, the new-version prompt and the
// About box. The server listens on 127.0.0.1 only; no test reaches any other address.
#include "core/branding.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "platform/version_download.h"
#include "tests/support/local_server.h"
#include "tests/support/ui_fixture.h"
#include "ui/about_box.h"
#include "ui/about_box_names.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/new_version_prompt.h"
#include "ui/new_version_prompt_names.h"
#include "ui/version_check.h"

#include <QAccessible>
#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>

namespace ab = pelmora::about_box_names;
namespace mw = pelmora::main_window_names;
namespace pr = pelmora::new_version_prompt_names;

using namespace pelmora;
using namespace pelmora::test;

namespace {

// Short, so that a server that never answers costs the test little.
constexpr int kTimeoutMs = 1200;
// Room for a loaded machine on top of the timeout; a passing check ends far sooner.
constexpr int kWaitMs = kTimeoutMs + 4000;

// Title of the check's messages; checkOutcome and the distribution-build test compare it exactly,
// so any change in the program's wording must be made here as well.
const QString kTitle = QStringLiteral("提示！");
// The two texts a reporting check may show; checkOutcome picks between them by Outcome, and the
// prompt outcome shows neither.
const QString kNoNetwork = QStringLiteral("没有检测到网络！");
const QString kNoNewVersion = QStringLiteral("暂无新版本！");
const QUrl kHomePage(QString::fromUtf8(brand::kWebAddress));
// The page that 下载 opens: the brand's web address with a query appended, kept apart from
// kHomePage, which only the links open.
const QUrl kDownloadPage(QString::fromUtf8(brand::kWebAddress) + QStringLiteral("/?p=223"));
// NUL, bytes that are no UTF-8, then the code on the last line.
const QByteArray kBinaryBody("\0\xff\xfe\r\n\xc3\x28\r\n22", 11);

// An address where nothing listens: a port just given up.
QUrl refusedUrl() {
    // Listening on port 0 lets the system pick a free port; closing the probe gives it up again,
    // so a connection to it is refused rather than left waiting.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1/update/pelmora.txt").arg(port));
}

// What a check ends in: a "no network" message, a "no new version" message, or the new-version
// prompt.
enum class Outcome { NoNetwork, NoNewVersion, Prompt };

} // namespace

// Needed so Outcome can be a column type in the data tables and be read back with QFETCH.
Q_DECLARE_METATYPE(Outcome)

class TestVersionCheck : public QObject {
    Q_OBJECT

private:
    // Remade for each test function in init and torn down in cleanup, window first.
    std::unique_ptr<UiFixture> fx;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<MainWindow> window;
    QString staleFile;  // a version file lying on disk, reading 22
    QString updateHint; // as a build made for a distribution sets it

    // Builds the window from a copy of the fixture's services with the version address, start-up
    // flag, timeout and updateHint overridden, so a test sets updateHint before calling this. Each
    // call replaces any earlier window.
    void openWindow(const QUrl& versionUrl, bool checkAtStart = false, int timeoutMs = kTimeoutMs) {
        Services services = fx->services();
        services.versionFileUrl = versionUrl;
        services.checkVersionAtStart = checkAtStart;
        services.versionCheckTimeoutMs = timeoutMs;
        services.updateHint = updateHint;
        window = std::make_unique<MainWindow>(services);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    // A row's target: a path on the local server, or one of the named addresses.
    QUrl urlFor(const QString& name) {
        // A leading slash means a path on the local server; "refused" and "local_file" are named
        // cases; anything else, including the empty string of the no_address row, is taken as an
        // address as it stands.
        if (name.startsWith(QLatin1Char('/'))) return server->url(name);
        if (name == QLatin1String("refused")) return refusedUrl();
        if (name == QLatin1String("local_file")) return QUrl::fromLocalFile(staleFile);
        return QUrl(name);
    }
    // A prompt that has been closed may still be a child until it is deleted, so only a visible
    // one counts as open.
    NewVersionPrompt* openPrompt() {
        for (NewVersionPrompt* prompt : window->findChildren<NewVersionPrompt*>())
            if (prompt->isVisible()) return prompt;
        return nullptr;
    }
    AboutBox* aboutBox() { return window->findChild<AboutBox*>(); }
    // Whatever the server does, the check is quiet about it: the message box says all there
    // is, and nothing goes to the terminal (Qt's own warnings are English and mean nothing to
    // the user).
    static void failOnAnyWarning() {
        // The pattern "." matches any message with at least one character, so every warning logged
        // during the test function fails it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }
    QAction* action(const char* name) { return child<QAction>(window.get(), name); }
    // With reporting off, or when the prompt appeared, no message at all may have been shown;
    // otherwise exactly the expected text, icon and title. Example: reporting on and
    // Outcome::NoNewVersion expects kNoNewVersion as an information message.
    void checkOutcome(Outcome outcome, bool reporting) {
        QCOMPARE(openPrompt() != nullptr, outcome == Outcome::Prompt);
        if (!reporting || outcome == Outcome::Prompt) {
            QVERIFY(fx->messages.shown.isEmpty());
            return;
        }
        const ShownMessage message = fx->messages.takeOne();
        QCOMPARE(message.text, outcome == Outcome::NoNetwork ? kNoNetwork : kNoNewVersion);
        QCOMPARE(message.icon, MessageIcon::Information);
        QCOMPARE(message.title, kTitle);
    }

private slots:
    // updateHint is cleared first because distributionBuildNamesThePackageManager sets it, and
    // openWindow would pass it on to every later test.
    void init() {
        updateHint.clear();
        fx = std::make_unique<UiFixture>();
        server = std::make_unique<LocalServer>();
        // A local file reading 22, the same as the same_version row; the local_file row and the
        // /to_file redirect must still end in "no network" with it.
        staleFile = fx->path() + QStringLiteral("/pelmora.txt");
        QVERIFY(writeFileAtomically(staleFile, QByteArray("22\r\n")));

        // Serves /v21, /v22 and /v23, each body being its code and a line end.
        for (const char* code : {"21", "22", "23"})
            server->file(QByteArray("/v") + code, QByteArray(code) + "\r\n");
        server->file("/empty", "");
        server->file("/abc", "abc\r\n");
        server->file("/html", "<html><body><h1>Welcome</h1></body></html>\r\n");
        // Ten bytes of UTF-16 text with a byte-order mark; the check must not read a code out of
        // them.
        server->file("/utf16", QByteArray("\xFF\xFE"
                                          "2\0"
                                          "2\0"
                                          "\r\0\n\0",
                                          10));
        // Lines ended by a lone carriage return: the last line is 22, so the row expects "no new
        // version".
        server->file("/bare_cr", "21\r22\r");
        server->file("/22then23", "22\r\n23");
        server->file("/23then22", "23\r\n22\r\n");
        server->file("/22thenabc", "22\r\nabc");
        server->file("/23thenabc", "23\r\nabc");
        server->file("/spaced", " 22 ");
        // The row name calls 40000 out of range: it is skipped, the 22 before it stands, and no
        // prompt follows.
        server->file("/22then40000", "22\r\n40000\r\n");
        server->file("/binary", kBinaryBody);
        // Both bodies read 22, so a "no network" result can only come from the status codes.
        server->file("/notfound", "22", 404);
        server->file("/error", "22", 500);
        // The server's misbehaving endpoints, used by the reporting rows and the hostile-server
        // test.
        server->silent("/silent");
        server->endlessChunked("/endless_chunked");
        server->endlessUntilClose("/endless_until_close");
        server->trickle("/trickle");
        server->resetMidBody("/reset");
        // Redirects to itself without end; the check must give up rather than follow it forever.
        server->redirect("/loop", "/loop");
        const QByteArray tooMuch = QByteArray("22\r\n").repeated(17500); // 70000 bytes
        // raw sends the head with no Content-Length, so the size is known only while the body
        // streams in.
        server->raw("/oversized", LocalServer::head(200) + "\r\n" + tooMuch);
        server->file("/oversized_declared", tooMuch);
        // Exactly the cap in length: kDownloadMaxBytes - 2 newlines plus the two bytes of 22, so a
        // limit of "at most the cap" passes it and the last line reads 22.
        server->file("/at_cap", QByteArray(kDownloadMaxBytes - 2, '\n') + "22");
        // The head declares 100 bytes but only 4 follow, so the body ends short of its declared
        // length.
        server->raw("/truncated", LocalServer::head(200) + "Content-Length: 100\r\n\r\n22\r\n");
        // /hop1 reaches /v22 in three redirects, /hop0 in four; the hop from /hop2 uses an
        // absolute address rather than a path.
        server->redirect("/hop0", "/hop1");
        server->redirect("/hop1", "/hop2");
        server->redirect("/hop2", server->url("/hop3").toEncoded());
        server->redirect("/hop3", "/v22");
        // A redirect from http to a file address and one to ftp; the rows expect both refused.
        server->redirect("/to_file", QUrl::fromLocalFile(staleFile).toEncoded());
        server->redirect("/to_ftp", "ftp://127.0.0.1/update/pelmora.txt");
        // Delays its answer; startUpCheckNeverHoldsTheWindow gives this check a 3000 ms timeout
        // rather than kTimeoutMs, so the slow answer still falls inside the deadline.
        server->raw("/slow23", LocalServer::head(200) + "Content-Length: 2\r\n\r\n23", 1000);
    }
    // The window goes first so any check still running ends before the server it talks to and the
    // fixture it reports through. Each test must leave no override cursor behind.
    void cleanup() {
        window.reset();
        server.reset();
        fx.reset();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // The same rows drive quietCheck, which expects the same outcomes but no messages.
    void reportingCheck_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Outcome>("outcome");
        // The program's own code compares equal to 22: the lower 21 prompts just as 23 does, so a
        // prompt follows from any other code, not only a higher one.
        QTest::newRow("same_version") << "/v22" << Outcome::NoNewVersion;
        QTest::newRow("higher_version") << "/v23" << Outcome::Prompt;
        QTest::newRow("lower_version") << "/v21" << Outcome::Prompt;
        // A body without a readable code says nothing about the published version.
        QTest::newRow("empty_file_fails") << "/empty" << Outcome::NoNetwork;
        QTest::newRow("no_number_fails") << "/abc" << Outcome::NoNetwork;
        QTest::newRow("html_page_fails") << "/html" << Outcome::NoNetwork;
        QTest::newRow("utf16_file_fails") << "/utf16" << Outcome::NoNetwork;
        QTest::newRow("bare_cr_line_ends") << "/bare_cr" << Outcome::NoNewVersion;
        // Only the last readable line counts: 22 then 23 prompts, 23 then 22 does not.
        QTest::newRow("last_line_counts") << "/22then23" << Outcome::Prompt;
        QTest::newRow("last_line_counts_back") << "/23then22" << Outcome::NoNewVersion;
        // An unreadable last line is passed over, and the code on the line before it decides.
        QTest::newRow("bad_line_keeps_code_22") << "/22thenabc" << Outcome::NoNewVersion;
        QTest::newRow("bad_line_keeps_code_23") << "/23thenabc" << Outcome::Prompt;
        QTest::newRow("blanks_around") << "/spaced" << Outcome::NoNewVersion;
        QTest::newRow("out_of_range_skipped") << "/22then40000" << Outcome::NoNewVersion;
        // The bad bytes are ignored and the last line, 22, still decides.
        QTest::newRow("invalid_bytes") << "/binary" << Outcome::NoNewVersion;
        // Three redirects are followed to /v22; the four_redirects row below is one too many.
        QTest::newRow("three_redirects") << "/hop1" << Outcome::NoNewVersion;
        QTest::newRow("body_at_cap") << "/at_cap" << Outcome::NoNewVersion;
        // Every failed download is "no network", though each body here reads 22.
        QTest::newRow("not_found") << "/notfound" << Outcome::NoNetwork;
        QTest::newRow("server_error") << "/error" << Outcome::NoNetwork;
        QTest::newRow("connection_refused") << "refused" << Outcome::NoNetwork;
        QTest::newRow("never_answers") << "/silent" << Outcome::NoNetwork;
        QTest::newRow("oversized_streamed") << "/oversized" << Outcome::NoNetwork;
        QTest::newRow("oversized_declared") << "/oversized_declared" << Outcome::NoNetwork;
        QTest::newRow("truncated") << "/truncated" << Outcome::NoNetwork;
        QTest::newRow("four_redirects") << "/hop0" << Outcome::NoNetwork;
        QTest::newRow("redirect_to_file") << "/to_file" << Outcome::NoNetwork;
        QTest::newRow("redirect_to_ftp") << "/to_ftp" << Outcome::NoNetwork;
        QTest::newRow("redirect_loop") << "/loop" << Outcome::NoNetwork;
        QTest::newRow("endless_chunked") << "/endless_chunked" << Outcome::NoNetwork;
        QTest::newRow("endless_until_close") << "/endless_until_close" << Outcome::NoNetwork;
        QTest::newRow("trickle") << "/trickle" << Outcome::NoNetwork;
        QTest::newRow("reset_mid_body") << "/reset" << Outcome::NoNetwork;
        // Neither a local file nor an empty address is a download, even though the file reads 22.
        QTest::newRow("local_file_address") << "local_file" << Outcome::NoNetwork;
        QTest::newRow("no_address") << "" << Outcome::NoNetwork;
    }

    // Menu update with the About box closed: the box is made but stays hidden.
    void reportingCheck() {
        // The menu action starts the check through the About box, whose button stays disabled and
        // the cursor busy until the check ends; both are read right after the trigger, before the
        // loop runs again.
        failOnAnyWarning();
        QFETCH(QString, target);
        QFETCH(Outcome, outcome);
        openWindow(urlFor(target));
        action("update")->trigger();
        AboutBox* about = aboutBox();
        QVERIFY(about);
        auto* button = child<QPushButton>(about, ab::checkForUpdate);
        QVERIFY(!button->isEnabled()); // one check at a time
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // The menu check never shows the box it works through; only its outcome reaches the user.
        QVERIFY(!about->isVisible());
        checkOutcome(outcome, true);
    }

    void quietCheck_data() { reportingCheck_data(); }
    void quietCheck() {
        failOnAnyWarning();
        QFETCH(QString, target);
        QFETCH(Outcome, outcome);
        openWindow(urlFor(target));
        Services services = window->services();
        bool done = false;
        // Calls the check directly in its quiet form; the callback is the only sign it has ended.
        checkVersion(window.get(), CheckForm::Quiet, services, [&done] { done = true; });
        // The quiet form never sets a busy cursor, not even in the moment it starts.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
        checkOutcome(outcome, false);
    }

    // The main window opens at once; the prompt follows when the answer comes.
    void startUpCheckNeverHoldsTheWindow() {
        // A start-up check: the window is shown and exposed at once, and the prompt comes only
        // later, parented to the window.
        openWindow(server->url("/slow23"), true, 3000);
        QVERIFY(!openPrompt());
        QTRY_VERIFY_WITH_TIMEOUT(openPrompt(), kWaitMs);
        QCOMPARE(openPrompt()->parentWidget(), window.get());
        QVERIFY(fx->messages.shown.isEmpty());
    }

    // The prompt of the start-up check comes while the user may be typing: it appears without
    // taking the keyboard, and Enter means 下载 only once the user has moved into it.
    void startUpPromptLeavesTheKeyboard() {
        // The default timeout, so /slow23 answers with little to spare; the typing in between must
        // land in the main window.
        openWindow(server->url("/slow23"), true);
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QLineEdit* first = child<QLineEdit>(window.get(), mw::planner::firstOctet);
        first->setFocus();
        typeText("1");
        QTRY_VERIFY_WITH_TIMEOUT(openPrompt(), kWaitMs);
        NewVersionPrompt* prompt = openPrompt();
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        // Gives a window manager that would steal the focus the chance to do so, so the checks
        // after it mean something.
        QTest::qWait(200); // time for a window manager to hand the focus over, if it would
        auto* download = child<QPushButton>(prompt, pr::download);
        QVERIFY(prompt->testAttribute(Qt::WA_ShowWithoutActivating));
        // Everything after this needs a real window system.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("offscreen activates every window it shows; the xcb run checks the rest");
        QVERIFY(!download->isDefault());
        QCOMPARE(QApplication::activeWindow(), window.get());
        // Typing goes on into the main window's field, "1" and then "92" giving "192", and Return
        // there must not trigger 下载.
        typeText("92");
        QCOMPARE(first->text(), "192");
        keyToFocus(Qt::Key_Return);
        QVERIFY(fx->desktop.urls.isEmpty());
        QVERIFY(prompt->isVisible());

        // Once the user moves into the prompt, 下载 has the focus and is the default button, so
        // Return opens the download page.
        prompt->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(prompt));
        QTRY_COMPARE(QApplication::activeWindow(), prompt); // the widgets learn of it later
        QCOMPARE(prompt->focusWidget(), download);
        QVERIFY(download->isDefault());
        keyToFocus(Qt::Key_Return);
        QCOMPARE(fx->desktop.urls, QList<QUrl>{kDownloadPage});
    }

    void startUpCheckIsSilentOffline() {
        openWindow(refusedUrl(), true);
        // Long enough for a refused connection and the answer to pass through the loop.
        QTest::qWait(300);
        QVERIFY(fx->messages.shown.isEmpty());
        QVERIFY(!openPrompt());
    }

    // An old version file on disk, where an earlier download put it, is never read.
    void staleFileNeverCounts() {
        // Version files where earlier downloads put them, all reading 23; a check that read either
        // would prompt.
        const QStringList stale{QStringLiteral("C:\\windows\\pelmora.txt"),
                                tempFolderPath() + QStringLiteral("pelmora.txt")};
        for (const QString& path : stale)
            QVERIFY(writeFileAtomically(path, QByteArray("23\r\n")));
        openWindow(refusedUrl());
        // Runs the reporting check directly on a refused address.
        checkForUpdate(window.get(), window->services());
        QTRY_VERIFY_WITH_TIMEOUT(!fx->messages.shown.isEmpty(), kWaitMs);
        QCOMPARE(fx->messages.takeOne().text, kNoNetwork);
        QVERIFY(!openPrompt());
        // The files are still there and unchanged: the check neither read nor rewrote them.
        for (const QString& path : stale) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("23\r\n"));
        }
    }

    void downloadKeepsTheBodyInMemory() {
        // A listing of the fixture folder, hidden entries included, compared afterwards to show no
        // file was written.
        const QStringList before = QDir(fx->path()).entryList(QDir::AllEntries | QDir::Hidden);
        std::optional<QByteArray> body;
        bool done = false;
        QObject owner;
        // The callback gets the body or no value; here it must get all 11 bytes of kBinaryBody,
        // NUL included.
        fetchSmallFile(
            server->url("/binary"), &owner,
            [&](std::optional<QByteArray> answer) {
                body = std::move(answer);
                done = true;
            },
            kTimeoutMs);
        // The result arrives only through the event loop, never during the fetchSmallFile call.
        QVERIFY(!done); // never answers from within the call
        QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
        QVERIFY(body);
        QCOMPARE(*body, kBinaryBody);
        QCOMPARE(QDir(fx->path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    }

    void downloadEndsWithItsOwner() {
        bool done = false;
        auto* owner = new QObject;
        fetchSmallFile(
            server->url("/v23"), owner, [&done](auto) { done = true; }, kTimeoutMs);
        // Deleting the owner before the loop runs again ends the download: the callback never
        // runs.
        delete owner;
        QTest::qWait(300); // the server's answer comes and goes
        QVERIFY(!done);
    }

    // A hostile server gets nothing but "no network": the window keeps handling its events
    // the whole time (a freeze lasts seconds, an ordinary pause milliseconds), an endless
    // body is read no further than the cap and the buffers on the way, and closing the
    // window in the middle of such a body stops the transfer at once.
    void hostileServerNeverHoldsTheWindow_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("closeMidway");
        for (const char* path : {"/endless_chunked", "/endless_until_close", "/trickle", "/reset",
                                 "/silent", "/loop"}) {
            // Row names drop the leading slash: "/trickle" gives "trickle" and
            // "trickle_closed_midway".
            QTest::newRow(path + 1) << path << false;
            QTest::newRow(qPrintable(QStringLiteral("%1_closed_midway").arg(path + 1)))
                << path << true;
        }
    }
    void hostileServerNeverHoldsTheWindow() {
        failOnAnyWarning();
        QFETCH(QString, target);
        QFETCH(bool, closeMidway);
        // A gap this long between ticks counts as a frozen window; ordinary work leaves gaps of
        // milliseconds.
        constexpr qint64 kFreezeMs = 2000;
        openWindow(server->url(target));
        QElapsedTimer sinceTick;
        qint64 longestGapMs = 0;
        // Ticks every 10 ms and keeps the longest gap seen; a blocked event loop shows up as one
        // long gap.
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        connect(&ticker, &QTimer::timeout,
                [&] { longestGapMs = std::max(longestGapMs, sinceTick.restart()); });
        sinceTick.start();
        ticker.start(10);

        action("update")->trigger();
        // Closing the window midway must stop the transfer at once; otherwise the check must end
        // in "no network" within kWaitMs.
        if (closeMidway) {
            QTest::qWait(300); // the body is flowing
            window.reset();
            QTest::qWait(300);
        } else {
            auto* button = child<QPushButton>(aboutBox(), ab::checkForUpdate);
            QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
            checkOutcome(Outcome::NoNetwork, true);
        }
        ticker.stop();
        // Example: if the loop stood still for 2300 ms the test fails and names that figure.
        QVERIFY2(longestGapMs < kFreezeMs,
                 qPrintable(QStringLiteral("the window stood still for %1 ms").arg(longestGapMs)));
        // The transfer has ended: what the server sent stops growing. Qt's network thread may
        // read on for a moment after the abort on a busy machine, so this waits for the
        // standstill rather than counting the bytes.
        const QByteArray path = target.toLatin1();
        QElapsedTimer waited;
        waited.start();
        // Samples the server's count every 200 ms and stops at the first two equal samples; still
        // growing after kWaitMs, 5200 ms, fails the test.
        for (qint64 sent = server->bytesSent(path);;) {
            QTest::qWait(200);
            const qint64 now = server->bytesSent(path);
            if (now == sent) break;
            QVERIFY2(waited.elapsed() < kWaitMs,
                     qPrintable(QStringLiteral("still sending after %1 bytes").arg(now)));
            sent = now;
        }
    }

    // An https server whose certificate nobody vouches for is no version file.
    void badCertificate() {
        // A certificate the system does not vouch for; without the openssl tool the test is
        // skipped.
        const std::optional<TlsIdentity> identity = selfSignedIdentity();
        if (!identity) QSKIP("the openssl tool makes the test certificate: not installed");
        LocalServer tlsServer(identity);
        tlsServer.file("/v23", "23\r\n");
        openWindow(tlsServer.url("/v23"));
        action("update")->trigger();
        auto* button = child<QPushButton>(aboutBox(), ab::checkForUpdate);
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
        checkOutcome(Outcome::NoNetwork, true);
        // No bytes of the body were sent: the connection ended before the request was served.
        QCOMPARE(tlsServer.bytesSent("/v23"), 0);
    }

    // Closing the program in the middle of a reporting check ends it, busy cursor and all.
    void checkEndsWithItsWindow() {
        openWindow(server->url("/silent"));
        action("update")->trigger();
        QVERIFY(QApplication::overrideCursor());
        // Destroying the window ends the check at once, restoring the cursor within the same call.
        window.reset();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // 1400 ms, past the check's own deadline, so a late timeout would have shown its message
        // by now.
        QTest::qWait(kTimeoutMs + 200); // past the deadline: nothing answers any more
        QVERIFY(fx->messages.shown.isEmpty());
    }

    void redirectPolicy_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("allowed");
        // Only http and https are followed, never from https down to http, and never to an address
        // without a host.
        QTest::newRow("http_to_http") << "http://a.example/x"
                                      << "http://b.example/y" << true;
        QTest::newRow("http_to_https") << "http://a.example/x"
                                       << "https://a.example/x" << true;
        QTest::newRow("https_to_https") << "https://a.example/x"
                                        << "https://b.example/" << true;
        QTest::newRow("https_to_http") << "https://a.example/x"
                                       << "http://a.example/x" << false;
        QTest::newRow("to_file") << "http://a.example/x"
                                 << "file:///etc/passwd" << false;
        QTest::newRow("to_ftp") << "http://a.example/x"
                                << "ftp://a.example/x" << false;
        QTest::newRow("to_data") << "https://a.example/x"
                                 << "data:text/plain,22" << false;
        QTest::newRow("to_no_host") << "http://a.example/x"
                                    << "http:///x" << false;
    }
    void redirectPolicy() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, allowed);
        QCOMPARE(redirectAllowed(QUrl(from), QUrl(to)), allowed);
    }

    void promptLook() {
        openWindow(QUrl());
        NewVersionPrompt* prompt = showNewVersionPrompt(window.get(), fx->services());
        QVERIFY(QTest::qWaitForWindowExposed(prompt));
        QCOMPARE(prompt->windowTitle(), "检查新版本");
        // Sizes and places are given in twips and turned into pixels by the same functions the
        // program uses.
        QCOMPARE(prompt->size(), twipsSize(3105, 1710));
        QCOMPARE(prompt->minimumSize(), prompt->maximumSize());
        const Qt::WindowFlags flags = prompt->windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!prompt->isModal());
        QVERIFY(!prompt->windowIcon().isNull());
        QCOMPARE(child<QLabel>(prompt, pr::question)->text(), "检查到新版本，是否立刻下载？");
        QCOMPARE(child<QLabel>(prompt, pr::question)->geometry(), twipsRect(240, 480, 2535, 255));
        QCOMPARE(child<QPushButton>(prompt, pr::download)->text(), "下载");
        QCOMPARE(child<QPushButton>(prompt, pr::download)->geometry(),
                 twipsRect(480, 960, 855, 375));
        QCOMPARE(child<QPushButton>(prompt, pr::cancel)->text(), "取消");
        QCOMPARE(child<QPushButton>(prompt, pr::cancel)->geometry(),
                 twipsRect(1680, 960, 855, 375));
        // Centred on the main window, with up to 4 pixels of rounding.
        const QPoint offCentre =
            prompt->frameGeometry().center() - window->frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 4, "centred on the main window");

        // A second prompt while one is open only brings that one to the front.
        QCOMPARE(showNewVersionPrompt(window.get(), fx->services()), prompt);
        QCOMPARE(window->findChildren<NewVersionPrompt*>().size(), 1);
    }

    void promptAnswer_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("downloads");
        QTest::newRow("download_click") << "click1" << true;
        QTest::newRow("download_enter") << "enter" << true;
        QTest::newRow("download_space") << "space" << true;
        QTest::newRow("cancel_click") << "click2" << false;
        QTest::newRow("cancel_by_tab_and_enter") << "tab enter" << false;
        QTest::newRow("close_box") << "close" << false;
        QTest::newRow("escape") << "escape" << false;
    }
    void promptAnswer() {
        QFETCH(QString, keys);
        QFETCH(bool, downloads);
        openWindow(QUrl());
        // A QPointer, so the test can see the prompt being deleted when it closes.
        QPointer<NewVersionPrompt> prompt = showNewVersionPrompt(window.get(), fx->services());
        QVERIFY(QTest::qWaitForWindowActive(prompt));
        QCOMPARE(prompt->focusWidget(), child<QWidget>(prompt, pr::download));
        // Each word is one step: "tab enter" moves the focus from 下载 to 取消 and presses Return
        // there; "close" falls through to close().
        for (const QString& key : keys.split(QLatin1Char(' '))) {
            if (key == QLatin1String("click1") || key == QLatin1String("click2"))
                QTest::mouseClick(child<QPushButton>(prompt, key == QLatin1String("click1")
                                                                 ? pr::download
                                                                 : pr::cancel),
                                  Qt::LeftButton);
            else if (key == QLatin1String("enter"))
                QTest::keyClick(prompt->focusWidget(), Qt::Key_Return);
            else if (key == QLatin1String("space"))
                QTest::keyClick(prompt->focusWidget(), Qt::Key_Space);
            else if (key == QLatin1String("tab"))
                QTest::keyClick(prompt->focusWidget(), Qt::Key_Tab);
            else if (key == QLatin1String("escape"))
                QTest::keyClick(prompt->focusWidget(), Qt::Key_Escape);
            else
                prompt->close();
        }
        QTRY_VERIFY(prompt.isNull()); // closing unloads it
        QCOMPARE(fx->desktop.urls, downloads ? QList<QUrl>{kDownloadPage} : QList<QUrl>{});
        QVERIFY(fx->messages.shown.isEmpty());
    }

    // Without a browser the page cannot open: the user is told, with the address to open.
    void noBrowserSaysSo_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("download") << "download";
        QTest::newRow("main_window_link") << "Label17";
        QTest::newRow("about_box_link") << "Label2";
    }
    void noBrowserSaysSo() {
        QFETCH(QString, where);
        openWindow(QUrl());
        // The fake desktop still records the address it was asked to open but reports failure, so
        // the program must tell the user.
        fx->desktop.succeed = false;
        QUrl page = kHomePage;
        // The row names Label17 and Label2 choose the link in the main window and in the About
        // box; the download row starts from the prompt instead.
        if (where == QLatin1String("download")) {
            QPointer<NewVersionPrompt> prompt = showNewVersionPrompt(window.get(), fx->services());
            QTest::mouseClick(child<QPushButton>(prompt, pr::download), Qt::LeftButton);
            QTRY_VERIFY(prompt.isNull());
            page = kDownloadPage;
        } else if (where == QLatin1String("Label17")) {
            QTest::mouseClick(child<QLabel>(window.get(), mw::info::web), Qt::LeftButton);
        } else {
            action("aboutt")->trigger();
            QTest::mouseClick(child<QLabel>(aboutBox(), ab::web), Qt::LeftButton);
        }
        QCOMPARE(fx->desktop.urls, QList<QUrl>{page});
        const ShownMessage message = fx->messages.takeOne();
        QCOMPARE(message.text, "无法打开浏览器，请手动访问：" + page.toString());
        QCOMPARE(message.title, "提示");
    }

    void aboutBoxLook() {
        openWindow(QUrl());
        action("aboutt")->trigger();
        AboutBox* about = aboutBox();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QCOMPARE(about->windowTitle(), "关于");
        QCOMPARE(about->size(), twipsSize(5700, 3705));
        QCOMPARE(about->minimumSize(), about->maximumSize());
        QVERIFY(!(about->windowFlags() &
                  (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(about->windowFlags() & Qt::WindowCloseButtonHint);
        // Owned by the main window, which keeps taking input: no taskbar button, modeless.
        QCOMPARE(about->parentWidget(), window.get());
        QVERIFY(!about->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        const QPoint offCentre = about->frameGeometry().center() - window->frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 4, "centred on the main window");

        const auto label = [about](const char* name) { return child<QLabel>(about, name); };
        // The icon is a 128-pixel pixmap at its design place.
        QCOMPARE(label(ab::icon)->pixmap().size(), QSize(128, 128));
        QCOMPARE(label(ab::icon)->pos(), twipsPoint(120, 240));
        QCOMPARE(label(ab::title)->text(), "Pelmora");
        QCOMPARE(label(ab::version)->text(), QString::fromUtf8(brand::kVersionText));
        QVERIFY(label(ab::description)->text().startsWith("本软件可以自动划分主类IP子网"));
        QVERIFY(label(ab::description)->wordWrap());
        QCOMPARE(label(ab::description)->font().pointSize(), 9);
        // Design places; a text that needs more room than the design gives has it.
        QLabel* description = label(ab::description);
        QCOMPARE(description->pos(), twipsPoint(2370, 1125));
        QCOMPARE(description->width(), twips(3165));
        // The label may be taller than its design height if the text needs it, but its text must
        // fit the height it has.
        QVERIFY(description->height() >= twips(1050));
        QVERIFY(description->heightForWidth(description->width()) <= description->height());
        // Still above the etched rule, whatever height the text took.
        QVERIFY(description->geometry().bottom() < twips(2325)); // above the etched rule
        for (const char* name : {ab::email, ab::web}) {
            QVERIFY2(label(name)->sizeHint().width() <= label(name)->width(), name);
            QVERIFY2(label(name)->geometry().right() < twips(3120), name); // left of the buttons
        }
        QCOMPARE(label(ab::email)->text(), "邮箱：" + QString::fromUtf8(brand::kMakerEmail));
        QCOMPARE(label(ab::web)->text(), "网站：" + QString::fromUtf8(brand::kWebAddress));
        QVERIFY(label(ab::web)->font().underline());
        QLabel* notice = label(ab::disclaimer);
        QVERIFY(notice->text().contains(QString::fromUtf8(brand::kMakerName)));
        // The notice is measured in its own font and must fit on one line at the label's width.
        QVERIFY2(notice->fontMetrics().horizontalAdvance(notice->text()) <= notice->width(),
                 "the notice fits its one line");
        // The etched rule is drawn by two widgets of that name.
        QCOMPARE(about->findChildren<QWidget*>(ab::rule).size(), 2);
        QCOMPARE(child<QPushButton>(about, ab::checkForUpdate)->text(), "检查更新");
        QCOMPARE(child<QPushButton>(about, ab::ok)->text(), "确定");
    }

    // One box, made once: closing only puts it away, the menu brings the same one back.
    void aboutBoxClosesAndComesBack_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("ok_button") << "click";
        QTest::newRow("enter_on_ok") << "enter";
        QTest::newRow("close_box") << "close";
        QTest::newRow("escape") << "escape";
    }
    void aboutBoxClosesAndComesBack() {
        QFETCH(QString, how);
        openWindow(QUrl());
        action("aboutt")->trigger();
        // A QPointer shows afterwards that closing put the box away without deleting it.
        QPointer<AboutBox> about = aboutBox();
        QVERIFY(QTest::qWaitForWindowActive(about));
        QPushButton* ok = child<QPushButton>(about, ab::ok);
        if (how == QLatin1String("click"))
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (how == QLatin1String("enter"))
            xKeyClick(ok, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            xKeyClick(about->focusWidget(), Qt::Key_Escape);
        else
            about->close();
        // Hidden at once, with no need to wait; the same box comes back and it stays the only one.
        QVERIFY(!about->isVisible());
        action("aboutt")->trigger();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QCOMPARE(window->findChildren<AboutBox*>().size(), 1);
    }

    // The box's own button, with the box shown: messages and prompt over it, box stays.
    void aboutButtonChecks() {
        openWindow(server->url("/v23"));
        action("aboutt")->trigger();
        AboutBox* about = aboutBox();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QTest::mouseClick(child<QPushButton>(about, ab::checkForUpdate), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(openPrompt(), kWaitMs);
        QVERIFY(about->isVisible());
        QVERIFY(fx->messages.shown.isEmpty());
    }

    // A build made for a distribution: 下载 says how to update there and opens no page.
    void distributionBuildNamesThePackageManager() {
        // Set before openWindow, which passes it into the window's services.
        updateHint = QStringLiteral("此 Pelmora 由 Debian 提供，请使用系统的软件包管理器更新。");
        openWindow(server->url("/v23"));
        action("update")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(openPrompt(), kWaitMs);
        QPointer<NewVersionPrompt> prompt = openPrompt();
        QTest::mouseClick(child<QPushButton>(prompt, pr::download), Qt::LeftButton);
        QTRY_VERIFY(prompt.isNull());
        QVERIFY(fx->desktop.urls.isEmpty());
        const ShownMessage message = fx->messages.takeOne();
        QCOMPARE(message.text, updateHint);
        QCOMPARE(message.title, kTitle);
    }

    // By mouse, by keyboard (Tab reaches the link, Enter or Space opens it) and by a screen
    // reader's press action.
    void homePageLinks_data() {
        QTest::addColumn<bool>("inAboutBox");
        QTest::addColumn<QString>("how");
        for (const char* how : {"click", "enter", "space", "press_action"}) {
            // Each way of opening the link is tried on both the main window's link and the About
            // box's.
            QTest::addRow("main_window_Label17_%s", how) << false << how;
            QTest::addRow("about_box_Label2_%s", how) << true << how;
        }
    }
    void homePageLinks() {
        QFETCH(bool, inAboutBox);
        QFETCH(QString, how);
        openWindow(QUrl());
        QVERIFY(QTest::qWaitForWindowActive(window.get())); // before the About box comes
        QWidget* link = child<QLabel>(window.get(), mw::info::web);
        if (inAboutBox) {
            action("aboutt")->trigger();
            QVERIFY(QTest::qWaitForWindowActive(aboutBox()));
            // The widgets learn of it a little after the window system.
            QTRY_COMPARE(QApplication::activeWindow(), aboutBox());
            link = child<QLabel>(aboutBox(), ab::web);
        }
        QVERIFY(link->focusPolicy() & Qt::TabFocus);
        if (how == QLatin1String("click")) {
            QTest::mouseClick(link, Qt::LeftButton);
        } else if (how == QLatin1String("press_action")) {
            // The press action a screen reader uses, found through the accessible interface: a
            // link whose name is the label's text.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(link);
            QCOMPARE(face->role(), QAccessible::Link);
            QCOMPARE(face->text(QAccessible::Name),
                     "网站：" + QString::fromUtf8(brand::kWebAddress));
            QAccessibleActionInterface* actions = face->actionInterface();
            QVERIFY(actions);
            QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            actions->doAction(QAccessibleActionInterface::pressAction());
        } else {
            // Tab from the control before it in the window's order.
            QWidget* before = link->previousInFocusChain();
            // Walks back past widgets that take no Tab focus, belong to another window or are
            // hidden, so the Tab lands on the link.
            while (!(before->focusPolicy() & Qt::TabFocus) || before->window() != link->window() ||
                   !before->isVisible())
                before = before->previousInFocusChain();
            before->setFocus();
            keyToFocus(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), link);
            keyToFocus(how == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Space);
        }
        QCOMPARE(fx->desktop.urls, QList<QUrl>{kHomePage});
    }

    void everyWindowBearsTheIcon() {
        openWindow(QUrl());
        action("aboutt")->trigger();
        NewVersionPrompt* prompt = showNewVersionPrompt(window.get(), fx->services());
        for (QWidget* w : {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(aboutBox()),
                           static_cast<QWidget*>(prompt)}) {
            const QIcon icon = w->windowIcon();
            QVERIFY2(!icon.isNull(), qPrintable(w->objectName()));
            // value(0) gives an empty size when the icon has none, so the comparison also fails
            // for an icon without sizes.
            QCOMPARE(icon.availableSizes().value(0), QSize(128, 128));
        }
    }
};

// TestVersionCheck is declared with Q_OBJECT in this file, so its moc output is included at the
// end.
PELMORA_UI_TEST_MAIN(TestVersionCheck)
#include "tst_version_check.moc"
