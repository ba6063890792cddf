// A monkey over the address plan window: it splits and joins random nodes, names them, undoes
// and redoes, saves, saves as, and opens the file again, answering every question at random,
// and after every step checks what the window promises whatever the user does: the tree shows
// the plan as it is (the same rows and cells as a tree made afresh from it); a saved plan is
// the file, byte for byte, and reads back to what is on the screen; a window that says
// nothing is unsaved holds what its file holds; no save leaves a staging file behind; and
// undoing every step since the plan was opened gives back its bytes, as redoing them all
// gives back the plan before.
//
// The run is fixed by its seed, so a failure replays exactly. For a longer run:
//   PELMORA_MONKEY_SEED=7 PELMORA_MONKEY_STEPS=5000 tst_plan_monkey
// moc reads no further than the Qt it needs: the standard headers behind the core trip it.
#ifndef Q_MOC_RUN
#include "core/plan_file.h"
#endif
#include "tests/support/monkey_run.h"
#include "tests/ui/main_window_test.h"
#include "ui/address_plan_names.h"
#include "ui/address_plan_window.h"
#include "ui/main_window_names.h"
#include "ui/plan_document.h"
#include "ui/plan_tree_model.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTreeView>
#include <QUndoStack>

namespace name = pelmora::address_plan_names;
namespace mw = pelmora::main_window_names;

using namespace pelmora;
using namespace pelmora::test;

namespace {

constexpr std::uint32_t kDefaultSeed = 20261215;
constexpr int kDefaultSteps = 400;
constexpr int kTrailLength = 30;
constexpr int kRoundTripEvery = 25;   // steps between undoing everything and redoing it
constexpr int kRowsChecked = 48;      // a branch of more rows is checked at its ends
constexpr int kMaxRowsChecked = 4000; // in all, each step

const QStringList kSplits{"2", "4", "3", "/+1", "/+2", "/+4", "/+8", "1", "x", "/0"};
const QStringList kNames{
    "",     "销售", "研发二楼", "=cmd|' /C calc'!A0", "a\tb", "bell\a", "很长的名字很长的名字",
    "net-1"};

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string startingPlan() {
    Plan plan;
    addRoot(plan, std::get<IpPrefix>(parseIpPrefix("10.0.0.0/16")));
    addRoot(plan, std::get<IpPrefix>(parseIpPrefix("192.168.0.0/24")));
    addRoot(plan, std::get<IpPrefix>(parseIpPrefix("2001:db8::/48")));
    splitNode(plan, std::get<IpPrefix>(parseIpPrefix("10.0.0.0/16")), 18);
    return writePlan(plan);
}

} // namespace

class TestPlanMonkey : public MainWindowTest, private MonkeyRun {
    Q_OBJECT

public:
    TestPlanMonkey() : MonkeyRun(kDefaultSeed, kDefaultSteps, kTrailLength) {}

private:
    QTemporaryDir stateFolder;
    AddressPlanWindow* plan = nullptr;
    QString path;
    std::string opened;           // the bytes the undo stack starts from
    std::vector<IpPrefix> listed; // the nodes the last check saw in the tree
    int saves = 0, reloads = 0, refusals = 0;

    PlanDocument& document() { return plan->document(); }
    std::string bytes() { return document().serialised(); }
    QAction* act(const char* objectName) { return child<QAction>(plan, objectName); }
    PlanTreeModel* model() {
        return static_cast<PlanTreeModel*>(child<QTreeView>(plan, name::tree)->model());
    }
    IpPrefix anyNode() { return listed[std::size_t(pick(int(listed.size())))]; }

    void openFromFile() {
        if (!plan->openFile(path)) return; // 取消 to the question about unsaved changes
        for (int wait = 0; plan->isLoading() && wait < 1000; ++wait)
            QTest::qWait(10);
        if (plan->isLoading()) breaks(QStringLiteral("a file opens within 10 s"));
        opened = bytes();
    }

    // ---- the moves --------------------------------------------------------------------

    QString oneMove() {
        switch (pick(14)) {
        case 0:
        case 1:
        case 2: {
            const IpPrefix at = anyNode();
            QString form = kSplits[pick(int(kSplits.size()))];
            if (form.startsWith(QLatin1String("/+")))
                form = QStringLiteral("/%1").arg(at.length + form.mid(2).toInt());
            plan->select(at);
            fx->planDialogs.forms.push_back({form});
            act(name::menu::split)->trigger();
            return QStringLiteral("split %1 by %2").arg(formatPrefix(at).c_str(), form);
        }
        case 3:
        case 4: {
            const IpPrefix at = anyNode();
            plan->select(at);
            fx->messages.answers = {chance(70) ? MessageAnswer::Yes : MessageAnswer::No};
            act(name::menu::join)->trigger();
            return QStringLiteral("join %1").arg(formatPrefix(at).c_str());
        }
        case 5:
        case 6: {
            const IpPrefix at = anyNode();
            const QString typed = kNames[pick(int(kNames.size()))];
            const QModelIndex row = model()->indexOf(at);
            if (row.isValid())
                model()->setData(row.siblingAtColumn(PlanTreeModel::NameColumn), typed,
                                 Qt::EditRole);
            return QStringLiteral("name %1 %2").arg(formatPrefix(at).c_str(), typed);
        }
        case 7:
        case 8:
            act(name::menu::undo)->trigger();
            return QStringLiteral("undo");
        case 9:
            act(name::menu::redo)->trigger();
            return QStringLiteral("redo");
        case 10:
            fx->messages.answers = {MessageAnswer::Yes};
            act(name::menu::save)->trigger();
            ++saves;
            return QStringLiteral("save");
        case 11: {
            // Another name now and then, which the plan then belongs to.
            const QString other =
                QDir(fx->path()).filePath(QStringLiteral("plan%1.pelplan").arg(pick(2)));
            fx->planDialogs.fileNames = {other};
            if (act(name::menu::saveAs)->isEnabled()) act(name::menu::saveAs)->trigger();
            fx->planDialogs.fileNames.clear();
            if (document().path() == other) path = other;
            ++saves;
            return QStringLiteral("save as ") + QFileInfo(other).fileName();
        }
        case 12: {
            // The file again: unsaved changes dropped or saved first, as answered.
            const bool keep = chance(50);
            fx->planDialogs.unsaved = {keep ? UnsavedAnswer::Save : UnsavedAnswer::Discard};
            openFromFile();
            fx->planDialogs.unsaved.clear();
            ++reloads;
            return QStringLiteral("open the file again, %1").arg(keep ? "saving" : "discarding");
        }
        default: {
            const IpPrefix at = anyNode();
            plan->select(at);
            fx->planDialogs.forms.push_back({QStringLiteral("/%1").arg(at.length + 2 + pick(4)),
                                             kNames[pick(int(kNames.size()))]});
            act(name::menu::next)->trigger();
            return QStringLiteral("next in %1").arg(formatPrefix(at).c_str());
        }
        }
    }

    // ---- the promises -----------------------------------------------------------------

    // The live tree, edited step by step, against one made afresh from the same plan: the
    // same rows, and the same text in every cell, down every branch of a modest size.
    void compareTrees(const QAbstractItemModel& live, const QAbstractItemModel& fresh,
                      const QModelIndex& liveParent, const QModelIndex& freshParent, int depth) {
        const int rows = live.rowCount(liveParent);
        if (rows != fresh.rowCount(freshParent)) {
            breaks(QStringLiteral("the tree lists %1 rows under %2 where the plan has %3")
                       .arg(rows)
                       .arg(liveParent.data().toString())
                       .arg(fresh.rowCount(freshParent)));
            return;
        }
        for (int row = 0; row < rows && broken.isEmpty() && int(listed.size()) < kMaxRowsChecked;
             ++row) {
            if (rows > kRowsChecked && row == kRowsChecked / 2) row = rows - kRowsChecked / 2;
            const QModelIndex a = live.index(row, 0, liveParent);
            const QModelIndex b = fresh.index(row, 0, freshParent);
            for (int column = 0; column < PlanTreeModel::ColumnCount; ++column)
                if (a.siblingAtColumn(column).data() != b.siblingAtColumn(column).data())
                    breaks(QStringLiteral("row %1 of the tree shows %2 where the plan has %3")
                               .arg(a.data().toString(),
                                    a.siblingAtColumn(column).data().toString(),
                                    b.siblingAtColumn(column).data().toString()));
            listed.push_back(model()->prefixOf(a));
            if (depth < 6) compareTrees(live, fresh, a, b, depth + 1);
        }
    }

    void checkPromises() {
        listed.clear();
        PlanDocument afresh;
        afresh.replace(document().plan(), {}, true);
        PlanTreeModel fresh(afresh);
        compareTrees(*model(), fresh, {}, {}, 0);
        if (listed.empty()) listed.push_back(std::get<IpPrefix>(parseIpPrefix("10.0.0.0/16")));

        const QByteArray onDisk = fileBytes(path);
        if (!plan->isWindowModified() && onDisk.toStdString() != bytes())
            breaks(QStringLiteral("a window that says it is saved holds what its file holds"));
        if (!plan->isWindowModified()) {
            auto read = readPlan(onDisk.toStdString());
            if (!std::holds_alternative<Plan>(read) ||
                writePlan(std::get<Plan>(read)) != onDisk.toStdString())
                breaks(QStringLiteral("the file saved reads back to the plan on the screen"));
        }
        const QStringList hidden =
            QDir(fx->path()).entryList(QStringList{".*"}, QDir::Files | QDir::Hidden);
        if (!hidden.isEmpty()) breaks("a save leaves no staging file: " + hidden.join(' '));
    }

    void undoEverythingAndBack() {
        QUndoStack& stack = document().undoStack();
        const std::string now = bytes();
        const int taken = stack.index();
        for (int i = 0; i < taken; ++i)
            act(name::menu::undo)->trigger();
        if (bytes() != opened) breaks(QStringLiteral("undoing every step gives the plan opened"));
        for (int i = 0; i < taken; ++i)
            act(name::menu::redo)->trigger();
        if (bytes() != now) breaks(QStringLiteral("redoing every step gives the plan back"));
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        QVERIFY(stateFolder.isValid());
        qputenv("XDG_STATE_HOME", stateFolder.path().toLocal8Bit());
        openMainWindow();
        child<QAction>(window.get(), mw::menu::addressPlan)->trigger();
        plan = child<AddressPlanWindow>(window.get(), name::window);
        path = QDir(fx->path()).filePath(QStringLiteral("monkey.pelplan"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(startingPlan()));
        file.close();
        openFromFile();
    }
    void cleanup() {
        if (plan) plan->document().replace({}, {}, true);
        plan = nullptr;
        closeMainWindow();
    }

    void randomUseKeepsThePromises() {
        checkPromises();
        const QString failure = runSteps([this] {
            const QString move = oneMove();
            note(move);
            for (const ShownMessage& shown : fx->messages.shown)
                refusals += shown.icon == MessageIcon::Warning;
            fx->messages.shown.clear();
            fx->planDialogs.forms.clear();
            checkPromises();
            if (step % kRoundTripEvery == 0 || step == steps) undoEverythingAndBack();
        });
        if (!failure.isEmpty()) QFAIL(qPrintable(failure));
        qInfo("seed %u: %d steps, %d saves, %d files opened again, %d refusals, %d nodes at the "
              "end",
              seed, steps, saves, reloads, refusals, int(listed.size()));
    }
};

PELMORA_UI_TEST_MAIN(TestPlanMonkey)
#include "tst_plan_monkey.moc"
