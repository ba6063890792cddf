// A monkey over the network planner's two tabs: it types prefixes and counts (good, bad and
// grouped), pastes random rows of needs, adds, deletes and clears rows, runs, copies and
// exports into the test's folder, switches tabs and toggles /31, and after every step checks
// what the window promises whatever the user does: a result is either current, marked out of
// date, or gone after a refusal; the list matches its figures; the needs table keeps its
// limit; and an export leaves complete files only, never a half-written one beside them.
//
// The run is fixed by its seed, so a failure replays exactly. For a longer run:
//   PELMORA_MONKEY_SEED=7 PELMORA_MONKEY_STEPS=20000 tst_planner_monkey
// moc reads no further than the Qt it needs: the standard headers behind the core trip it.
#ifndef Q_MOC_RUN
#include "core/vlsm.h"
#endif
#include "tests/support/monkey_run.h"
#include "tests/ui/main_window_test.h"
#include "ui/figure_box.h"
#include "ui/line_list_view.h"
#include "ui/network_planner.h"
#include "ui/network_planner_names.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace pelmora;
using namespace pelmora::test;

namespace np = pelmora::network_planner_names;

namespace {

// Defaults handed to MonkeyRun. The opening comment's environment variables replace the seed and
// the step count.
constexpr std::uint32_t kDefaultSeed = 20261214;
constexpr int kDefaultSteps = 1500;
constexpr int kTrailLength = 30;

// Valid IPv4 and IPv6 prefixes sit beside malformed ones: host bits set under /16, only three
// octets, an empty box, a dotted mask in place of a length, and a length past IPv6's 128 bits.
const QStringList kPrefixes{"10.20.0.0/16",           "192.168.8.0/22", "2001:db8::/32", "::/0",
                            "192.168.1.0/31",         "10.20.1.0/16",   "10.0.0/8",      "",
                            "172.16.0.0 255.240.0.0", "2001:db8::/129"};
// Counts in every shape the box may meet: plain, grouped with a comma or with spaces, written as a
// prefix length, zero, a decimal comma, letters, exactly 2^32, and a number of 41 digits, beyond
// any 128-bit value.
const QStringList kCounts{"4",
                          "300",
                          "4,096",
                          " 4 096 ",
                          "/26",
                          "/8",
                          "0",
                          "1,5",
                          "abc",
                          "4294967296",
                          "99999999999999999999999999999999999999999"};
// Pasted rows are separated by tabs or commas. They include a zero count, a grouped count in
// quotes, empty lines, a cell beginning with '=', a very large count and rows whose count cell
// holds no digits.
const QStringList kRows{"销售\t120\n",     "研发,60\n",      "\t2\n\t2\n", "a\t0\n",
                        "名称\t主机数\n",  "x\t1,000\n",     "=cmd\t5\n",  "\n\n",
                        "big\t99999999\n", "b\t\"3,000\"\n", "甲\t很多\n"};

} // namespace

// MonkeyRun supplies pick, note, breaks and runSteps. MainWindowTest supplies the main window and
// the fixture fx.
class TestPlannerMonkey : public MainWindowTest, private MonkeyRun {
    Q_OBJECT

public:
    TestPlannerMonkey() : MonkeyRun(kDefaultSeed, kDefaultSteps, kTrailLength) {}

private:
    // Set by init and cleared by cleanup, so the steps of each test run against a freshly opened
    // planner.
    NetworkPlanner* planner = nullptr;

    // Finds a planner child by object name. The QWidget default serves callers that only focus or
    // click it.
    template <typename T = QWidget> T* control(const char* name) { return child<T>(planner, name); }

    // pick(n) is used throughout as an index below n. Cases 2 and 3 both run, so a run is picked
    // twice as often as any other move, and the default serves 11 alone. checkPromises compares
    // the returned label with "run", so that label must stay exactly as written.
    QString oneStep() {
        auto* tabs = control<QTabWidget>(np::tabs);
        auto* needs = control<QTableWidget>(np::vlsm::needs);
        switch (pick(12)) {
        case 0: {
            const QString text = kPrefixes[pick(int(kPrefixes.size()))];
            // The prefix goes to whichever tab is showing, while a count in case 1 always lands in
            // the split tab's box.
            control<QLineEdit>(tabs->currentIndex() == 0 ? np::split::network : np::vlsm::network)
                ->setText(text);
            return "prefix " + text;
        }
        case 1: {
            const QString text = kCounts[pick(int(kCounts.size()))];
            control<QLineEdit>(np::split::count)->setText(text);
            return "count " + text;
        }
        case 2:
        case 3:
            control<QPushButton>(tabs->currentIndex() == 0 ? np::split::run : np::vlsm::run)
                ->click();
            return "run";
        case 4: {
            QString rows;
            // i starts at pick(4), so one to four rows are pasted. When pick returns 2, i takes
            // the values 2, 1 and 0, which gives three rows.
            for (int i = pick(4); i >= 0; --i)
                rows += kRows[pick(int(kRows.size()))];
            QGuiApplication::clipboard()->setText(rows);
            control<QPushButton>(np::vlsm::pasteNeeds)->click();
            // Only the first 30 characters go into the label.
            return "paste " + rows.left(30);
        }
        case 5:
            // The selection is cleared first, so a remove acts on at most the one picked row. On
            // an empty table, remove is clicked with nothing selected.
            needs->clearSelection();
            if (needs->rowCount() > 0) needs->selectRow(pick(needs->rowCount()));
            control<QPushButton>(pick(2) ? np::vlsm::removeNeeds : np::vlsm::addNeed)->click();
            return "remove or add a row";
        case 6:
            control<QPushButton>(np::vlsm::clearNeeds)->click();
            return "clear";
        case 7:
            control<QCheckBox>("vlsmP2p")->toggle();
            return "toggle /31";
        case 8:
            // Flips between index 0 and 1, the split tab and the VLSM tab.
            tabs->setCurrentIndex(1 - tabs->currentIndex());
            return "switch tab";
        case 9: {
            auto* view = tabs->currentIndex() == 0 ? static_cast<QWidget*>(control(np::split::list))
                                                   : control(np::vlsm::result);
            view->setFocus();
            QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
            return "copy";
        }
        case 10: {
            // Only three names are used, export0 to export2, so later saves overwrite earlier
            // files in the same folder. The fixture's dialogs give this name back as the chosen
            // file.
            fx->dialogs.fileName =
                QDir(fx->path()).filePath(QStringLiteral("export%1.csv").arg(pick(3)));
            QTest::keyClick(tabs->currentWidget(), Qt::Key_S, Qt::ControlModifier);
            return "save " + fx->dialogs.fileName;
        }
        default:
            // With no rows there is none to edit. Otherwise column 1 of a random row gets a count
            // from 0 to 299.
            if (needs->rowCount() > 0) {
                const int row = pick(needs->rowCount());
                needs->setItem(row, 1, new QTableWidgetItem(QString::number(pick(300))));
            }
            return "edit a host count";
        }
    }

    // refused is true when the step showed a warning. Every check runs after every step, not only
    // after runs.
    void checkPromises(const QString& move, bool refused) {
        const bool run = move == "run";
        auto* list = control<LineListView>(np::split::list);
        auto* caption = control<QLabel>(np::split::listCaption);
        auto* made = control<FigureBox>(np::split::made);
        // Greying is detected as the graphics effect on the view, and staleness as the caption's
        // prefix. The two must agree.
        const bool splitStale = caption->text().startsWith("结果已过期");
        if (splitStale != (list->graphicsEffect() != nullptr))
            breaks("the split's list is greyed exactly when its caption says it is out of date");
        if (list->isEmpty() != made->figure().isEmpty())
            breaks("the split's figures stand beside a list, never alone");
        // Commas are stripped, so a figure of "4,096" reads as 4096, and a list of 4097 lines then
        // breaks the promise. The check is skipped when the figure is shortened with an ellipsis,
        // when the caption announces only the first lines, or when the list is stale.
        if (!list->isEmpty() && !made->figure().contains(u'…') &&
            QString(made->figure()).remove(u',').toULongLong() < quint64(list->totalLines()) &&
            !caption->text().startsWith("前 ") && !splitStale)
            breaks("the list has no more lines than the subnets made");

        auto* summary = control<QLabel>(np::vlsm::summary);
        auto* result = control<QTableView>(np::vlsm::result);
        // The VLSM summary must match the whole text exactly, unlike the split caption's prefix
        // test.
        const bool vlsmStale = summary->text() == "结果已过期，请重新计算";
        if (vlsmStale != (result->graphicsEffect() != nullptr))
            breaks("the VLSM result is greyed exactly when the summary says it is out of date");
        if (result->model()->rowCount() > 0 && summary->text().isEmpty())
            breaks("a VLSM result has its summary");
        if (std::size_t(control<QTableWidget>(np::vlsm::needs)->rowCount()) > kMaxHostNeeds)
            breaks("the needs table keeps its limit");

        auto* tabs = control<QTabWidget>(np::tabs);
        // After a refused run, the tab in front must show no result at all, not an older one.
        if (run && refused) {
            const bool empty =
                tabs->currentIndex() == 0 ? list->isEmpty() : result->model()->rowCount() == 0;
            if (!empty) breaks("a refused run leaves no earlier result beside the refusal");
        }
        if (run && !refused && (tabs->currentIndex() == 0 ? splitStale : vlsmStale))
            breaks("a run that went through shows a current result");
        // A leading dot marks a staging file here. QDir::Files leaves out "." and "..", so any
        // entry found is a leftover file.
        const QStringList hidden =
            QDir(fx->path()).entryList(QStringList{".*"}, QDir::Files | QDir::Hidden);
        if (!hidden.isEmpty()) breaks("an export leaves no staging file: " + hidden.join(' '));
    }

private slots:
    void init() {
        openMainWindow();
        // Each test function opens its own main window and reaches the planner through its menu
        // action.
        child<QAction>(window.get(), "netplan")->trigger();
        planner = child<NetworkPlanner>(window.get(), np::window);
        QVERIFY(QTest::qWaitForWindowExposed(planner));
    }
    void cleanup() {
        // Cleared before the window closes, so no pointer into the destroyed planner survives.
        planner = nullptr;
        closeMainWindow();
    }

    void randomUseKeepsThePromises() {
        // runSteps returns an empty string when every step kept its promises, or else the
        // failure's text.
        const QString failure = runSteps([this] {
            const QString move = oneStep();
            note(move);
            bool refused = false;
            // Any warning counts. Clearing the list afterward keeps one step's messages from being
            // read as the next step's refusal.
            for (const ShownMessage& shown : fx->messages.shown)
                refused = refused || shown.icon == MessageIcon::Warning;
            fx->messages.shown.clear();
            checkPromises(move, refused);
        });
        if (!failure.isEmpty()) QFAIL(qPrintable(failure));
    }
};

PELMORA_UI_TEST_MAIN(TestPlannerMonkey)
#include "tst_planner_monkey.moc"
