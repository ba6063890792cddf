// The address plan window: opened from the main window, every edit through one undo stack,
// the tree, panel and map in step, files that are never lost or silently overwritten.
// moc reads no further than the Qt it needs: the standard headers behind the core trip it.
#ifndef Q_MOC_RUN
#include "core/plan_file.h"
#include "core/plan_storage.h"
#include "core/prefix_split.h"
#include "core/vlsm.h"
#endif
#include "platform/recovery_files.h"
#include "tests/ui/main_window_test.h"
#include "ui/address_plan_names.h"
#include "ui/address_plan_start.h"
#include "ui/address_plan_window.h"
#include "ui/long_write.h"
#include "ui/main_window_names.h"
#include "ui/plan_document.h"
#include "ui/plan_map.h"
#include "ui/plan_recovery.h"
#include "ui/plan_tree_model.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTreeView>
#include <QUndoStack>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace name = pelmora::address_plan_names;
namespace mw = pelmora::main_window_names;

using namespace pelmora;
using namespace pelmora::test;

namespace {

// Parses a prefix the test knows to be valid; std::get throws std::bad_variant_access if parsing
// returns its other alternative, so every literal passed here must be a well-formed prefix.
IpPrefix p(const char* text) {
    return std::get<IpPrefix>(parseIpPrefix(text));
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one; the tests use it to compare what is on disk with the serialised plan.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed open records the failure and returns from this helper only, so the calling test goes on
// after it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// Each test starts from init, which opens the main window and then the plan window from its menu,
// and ends in cleanup, which drops the plan and closes both. Answers to dialogs, forms and
// messages are queued on fx before the action that asks for them is triggered, and the serialised
// plan from bytes is the fingerprint compared across edits, undo, files and reloads.
class TestAddressPlan : public MainWindowTest {
    Q_OBJECT

private:
    // Set anew by init from the main window's children and cleared in cleanup, so no test sees the
    // previous test's window.
    AddressPlanWindow* plan = nullptr;
    // One temporary folder for the whole test object; XDG_STATE_HOME points at it, so the recovery
    // copy path checked in recoveryCopyFollowsTheChanges falls inside it.
    QTemporaryDir stateFolder;

    PlanDocument& document() { return plan->document(); }
    std::string bytes() { return document().serialised(); }
    QAction* act(const char* objectName) { return child<QAction>(plan, objectName); }
    QTreeView* tree() { return child<QTreeView>(plan, name::tree); }
    PlanMap* map() { return child<PlanMap>(plan, name::map); }
    // The cast holds only while the tree shows the plan model itself, with no proxy model between
    // them.
    PlanTreeModel* model() { return static_cast<PlanTreeModel*>(tree()->model()); }

    // An edit as a user makes it: select, choose the action, fill its form.
    void run(const char* action, QStringList form = {}, const char* at = nullptr) {
        // Selecting first makes the action work on that node; with no prefix the current selection
        // is left as it is.
        if (at) plan->select(p(at));
        // Only actions that fill a form queue one; an empty list, as for join, queues nothing, so
        // no stale form is left for a later action.
        if (!form.isEmpty()) fx->planDialogs.forms.push_back(form);
        act(action)->trigger();
    }
    // A plan of one network split in four, the second quarter filled by host needs.
    void makeOffice() {
        run(name::menu::addNetwork, {"10.0.0.0/16", "总部"});
        run(name::menu::split, {"4"}, "10.0.0.0/16");
        run(name::menu::vlsm, {"销售,100\n研发,50"}, "10.0.64.0/18");
    }
    // Edits through the window's own actions may leave another window active offscreen.
    void activatePlan() {
        plan->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(plan));
    }
    // The file name is queued for the save dialog before the trigger, so Save As writes to fx's
    // folder without asking; the plan's file name then becomes this one.
    QString savedPlan(const char* file = "office.pelplan") {
        const QString path = fx->path() + QLatin1Char('/') + QLatin1String(file);
        fx->planDialogs.fileNames.push_back(path);
        act(name::menu::saveAs)->trigger();
        return path;
    }

private slots:
    // Test mode keeps QStandardPaths away from the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        QVERIFY(stateFolder.isValid());
        // Set before the windows open, so the recovery location is taken inside stateFolder.
        qputenv("XDG_STATE_HOME", stateFolder.path().toLocal8Bit());
        openMainWindow();
        // The window is opened as a user opens it, from the main window's menu, and then found
        // among the main window's children.
        child<QAction>(window.get(), mw::menu::addressPlan)->trigger();
        plan = child<AddressPlanWindow>(window.get(), name::window);
        // The main window may take the focus back as it settles: the plan window is the one
        // in use.
        QTest::qWait(50);
        plan->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(plan));
    }
    void cleanup() {
        // What a test left unsaved is dropped, not asked about.
        if (plan) plan->document().replace({}, {}, true);
        // The main window and its children are closed next, so the pointer would dangle for the
        // next test.
        plan = nullptr;
        closeMainWindow();
    }

    // Each row pairs an action's object name with its shortcuts as one string joined by ", "; an
    // empty string means the action has no shortcut, and redo has two.
    void openedFromTheViewMenuWithItsActions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("keys");
        for (const auto& [action, keys] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {name::menu::newPlan, "Ctrl+N"},
                 {name::menu::open, "Ctrl+O"},
                 {name::menu::save, "Ctrl+S"},
                 {name::menu::saveAs, "Ctrl+Shift+S"},
                 {name::menu::undo, "Ctrl+Z"},
                 {name::menu::redo, "Ctrl+Shift+Z, Ctrl+Y"},
                 {name::menu::split, "Ctrl+D"},
                 {name::menu::join, "Ctrl+J"},
                 {name::menu::next, "Ctrl+G"},
                 {name::menu::vlsm, "Ctrl+H"},
                 {name::menu::import, "Ctrl+I"},
                 {name::menu::addNetwork, "Ctrl+Shift+N"},
                 {name::menu::exportCsv, ""},
                 {name::menu::exportMarkdown, ""}})
            QTest::addRow("%s", action) << action << keys;
    }
    void openedFromTheViewMenuWithItsActions() {
        QFETCH(QString, action);
        QFETCH(QString, keys);
        // A fresh window is untitled; Qt shows the "[*]" placeholder only while the window is
        // marked modified, which it is not yet.
        QCOMPARE(plan->windowTitle(), QStringLiteral("地址规划 — 未命名[*]"));
        QVERIFY(!plan->isWindowModified());
        QStringList shortcuts;
        // Object names are plain ASCII, so the Latin-1 bytes name the action exactly.
        for (const QKeySequence& key : act(action.toLatin1().constData())->shortcuts())
            shortcuts << key.toString();
        // The join keeps the order the action holds its shortcuts in, so the order is part of what
        // is checked.
        QCOMPARE(shortcuts.join(QStringLiteral(", ")), keys);
        // Every row checks that split is also on the tool bar.
        QVERIFY(child<QWidget>(plan, name::toolBar)->actions().contains(act(name::menu::split)));
    }

    // Each step records the serialised plan after it, so states[0] is the empty plan and
    // states.back() the plan after the join.
    void everyEditUndoesToTheSameFile() {
        std::vector<std::string> states{bytes()};
        const auto step = [&](const char* action, QStringList form, const char* at) {
            run(action, form, at);
            // Any warning shown by an edit fails the step with that warning's text.
            for (const ShownMessage& shown : std::as_const(fx->messages.shown))
                QVERIFY2(shown.icon != MessageIcon::Warning, qPrintable(shown.text));
            fx->messages.shown.clear();
            // An edit that leaves the bytes as they were fails here, so every step is a real
            // change with its own undo entry.
            QVERIFY(bytes() != states.back());
            states.push_back(bytes());
        };
        step(name::menu::addNetwork, {"10.0.0.0/16", "总部"}, nullptr);
        step(name::menu::split, {"4"}, "10.0.0.0/16");
        step(name::menu::next, {"/24", "A"}, "10.0.0.0/18");
        step(name::menu::vlsm, {"销售,100\n研发,50"}, "10.0.64.0/18");
        // Run with nothing passed to select, each line is a prefix and a name.
        step(name::menu::import, {"10.0.128.0/24,导入\n10.0.130.0/23,二"}, nullptr);
        fx->messages.answers = {MessageAnswer::Yes}; // the join drops named blocks: asked first
        step(name::menu::join, {}, "10.0.0.0/16");
        // After the join the network is whole again, with no children.
        QCOMPARE(document().plan().roots().front()->isLeaf(), true);

        QUndoStack& undo = document().undoStack();
        // Starting one past the newest state, each undo must give back exactly the state before
        // the last remaining edit, down to the empty plan.
        for (auto state = states.rbegin() + 1; state != states.rend(); ++state) {
            act(name::menu::undo)->trigger();
            QCOMPARE(bytes(), *state);
        }
        // Six undos used up every step; none is left.
        QVERIFY(!undo.canUndo());
        // Redo walks forward again from the first edit and must rebuild each recorded state byte
        // for byte.
        for (std::size_t i = 1; i < states.size(); ++i) {
            act(name::menu::redo)->trigger();
            QCOMPARE(bytes(), states[i]);
        }
        QCOMPARE(act(name::menu::undo)->text(), QStringLiteral("撤销 合并 10.0.0.0/16"));
    }

    void refusalsChangeNothing_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("form");
        QTest::addColumn<QString>("message");
        QTest::newRow("overlapping network")
            << name::menu::addNetwork << QStringList{"10.0.5.0/24", ""} << "重叠";
        QTest::newRow("bad prefix")
            << name::menu::addNetwork << QStringList{"10.0.0.1/16", ""} << "10.0.0.0/16";
        QTest::newRow("split length") << name::menu::split << QStringList{"x"} << "子网数";
        QTest::newRow("split a split node") << name::menu::split << QStringList{"/20"} << "合并";
        // A /16 cannot fit inside a /16 that already has children.
        QTest::newRow("no room") << name::menu::next << QStringList{"/16", "x"} << "没有空闲";
        QTest::newRow("import outside")
            << name::menu::import << QStringList{"192.168.0.0/24,外"} << "192.168.0.0/24";
        // A need of zero hosts is refused.
        QTest::newRow("bad needs") << name::menu::vlsm << QStringList{"a,0"} << "第";
    }
    void refusalsChangeNothing() {
        QFETCH(QString, action);
        QFETCH(QStringList, form);
        QFETCH(QString, message);
        makeOffice();
        // The plan and the undo count are both compared after the refusal, so a refused edit may
        // neither change the plan nor push an empty step.
        const std::string before = bytes();
        const int steps = document().undoStack().count();
        run(action.toLatin1().constData(), form, "10.0.0.0/16");
        const ShownMessage shown = fx->messages.takeOne();
        QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
        QCOMPARE(bytes(), before);
        QCOMPARE(document().undoStack().count(), steps);
    }

    void treeAndPanelEditFieldsInPlace() {
        makeOffice();
        plan->select(p("10.0.0.0/18"));
        const QModelIndex nameCell =
            tree()->currentIndex().siblingAtColumn(PlanTreeModel::NameColumn);
        tree()->setCurrentIndex(nameCell);
        // F2 opens the editor only on an active window with focus in the tree.
        activatePlan();
        tree()->setFocus();
        QTest::keyClick(tree(), Qt::Key_F2);
        QWidget* editor = plan->focusWidget();
        // The editor sits in the tree's viewport, so its grandparent is the tree.
        QVERIFY2(editor && editor->parent() && editor->parent()->parent() == tree(),
                 qPrintable(editor ? editor->objectName() : QStringLiteral("none")));
        // The characters have no key codes, so each is sent as text with Qt::Key_unknown.
        for (const QChar c : QStringLiteral("仓库"))
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits from the event loop.
        QTRY_COMPARE(model()->data(nameCell, Qt::DisplayRole).toString(), QStringLiteral("仓库"));
        // The panel shows the same name, so tree and panel are kept in step.
        QCOMPARE(child<QLineEdit>(plan, name::node::name)->text(), QStringLiteral("仓库"));

        // A bad VLAN typed in the tree is refused with the core's message.
        QVERIFY(!model()->setData(nameCell.siblingAtColumn(PlanTreeModel::VlanColumn),
                                  QStringLiteral("5000"), Qt::EditRole));
        QCOMPARE(fx->messages.takeOne().text, QStringLiteral("VLAN须在1到4094之间！"));

        // The panel: four fields, one step.
        const int steps = document().undoStack().count();
        // VLAN, colour and note are filled before apply, so the one click must make a single undo
        // step.
        child<QLineEdit>(plan, name::node::vlan)->setText(QStringLiteral("20"));
        child<QLineEdit>(plan, name::node::colour)->setText(QStringLiteral("#3366cc"));
        child<QPlainTextEdit>(plan, name::node::note)->setPlainText(QStringLiteral("二楼\n机房"));
        child<QPushButton>(plan, name::node::apply)->click();
        QCOMPARE(document().undoStack().count(), steps + 1);
        const PlanNode* node = document().plan().stored(p("10.0.0.0/18"));
        QCOMPARE(node->fields.vlan, std::optional<int>(20));
        // The colour text is stored as an integer: "#3366cc" becomes 0x3366cc.
        QCOMPARE(node->fields.colour, std::optional<std::uint32_t>(0x3366cc));
        // The note column shows only the note's first line.
        QCOMPARE(
            model()->data(nameCell.siblingAtColumn(PlanTreeModel::NoteColumn), Qt::DisplayRole),
            QVariant(QStringLiteral("二楼")));
        // Text that is not in #rrggbb form is refused with a message naming that form, and pushes
        // no step.
        child<QLineEdit>(plan, name::node::colour)->setText(QStringLiteral("blue"));
        child<QPushButton>(plan, name::node::apply)->click();
        QVERIFY(fx->messages.takeOne().text.contains(QStringLiteral("#rrggbb")));
        // The refused apply pushed nothing, so this undo reverts the four-field step and the VLAN
        // field empties again.
        act(name::menu::undo)->trigger();
        QCOMPARE(child<QLineEdit>(plan, name::node::vlan)->text(), QString());
    }

    void hugeSplitsListWithoutMakingTheirParts() {
        run(name::menu::addNetwork, {"10.0.0.0/8", ""});
        // A /8 split into /32s has 2^24 parts; the tree lists only kMaxRows of them.
        run(name::menu::split, {"/32"}, "10.0.0.0/8");
        const QModelIndex root = model()->index(0, 0);
        QCOMPARE(model()->rowCount(root), PlanTreeModel::kMaxRows);
        plan->select(p("10.0.1.2/32"));
        QCOMPARE(tree()->currentIndex().row(), 258);
        run(name::menu::next, {"/32", "far"}, "10.0.0.0/8");
        QCOMPARE(plan->selected(), std::optional<IpPrefix>(p("10.0.0.0/32")));
        QCOMPARE(model()->data(tree()->currentIndex().siblingAtColumn(PlanTreeModel::NameColumn),
                               Qt::DisplayRole),
                 QVariant(QStringLiteral("far")));
    }

    // A block placed in a free part the tree has looked into lists its node's rows anew
    // (found by the plan window's monkey: the tree kept the old rows).
    void aBlockPlacedInAFreePartRelistsItsNode() {
        run(name::menu::addNetwork, {"10.0.0.0/24", ""});
        run(name::menu::next, {"/26", "A"}, "10.0.0.0/24");
        const QModelIndex node = model()->indexOf(p("10.0.0.0/24"));
        QCOMPARE(model()->rowCount(node), 3); // A, a free /26, a free /25
        // Asking for the free /26's rows is the tree looking into that free part.
        QCOMPARE(model()->rowCount(model()->index(1, 0, node)), 0);
        run(name::menu::next, {"/27", "B"}, "10.0.0.0/24");
        // The index is looked up again after the edit, so the check reads the node's rows as
        // listed now.
        const QModelIndex after = model()->indexOf(p("10.0.0.0/24"));
        QCOMPARE(model()->rowCount(after), 4);
        QCOMPARE(model()->index(1, PlanTreeModel::NameColumn, after).data().toString(),
                 QStringLiteral("B"));
    }

    void savingOpeningAndTheCaption() {
        makeOffice();
        QVERIFY(plan->isWindowModified());
        // Saving gives the title the file's name and clears the modified mark.
        const QString path = savedPlan();
        QCOMPARE(plan->windowTitle(), QStringLiteral("地址规划 — office.pelplan[*]"));
        QVERIFY(!plan->isWindowModified());
        QCOMPARE(fileBytes(path).toStdString(), bytes());
        // The join asks first because named blocks would be lost; Yes lets it run, and the
        // question is then cleared.
        fx->messages.answers = {MessageAnswer::Yes};
        run(name::menu::join, {}, "10.0.0.0/16");
        fx->messages.shown.clear();
        QVERIFY(plan->isWindowModified());

        // A bad file names what is wrong and leaves the plan open as it was.
        const std::string before = bytes();
        const QString bad = fx->path() + QStringLiteral("/bad.pelplan");
        // Valid JSON with the plan's format and version, but its networks list holds a number.
        writeBytes(bad, "{\"format\": \"pelmora-plan\", \"version\": 1, \"networks\": [7]}");
        // The join left unsaved work, so the open asks first; Discard lets it go on.
        fx->planDialogs.unsaved = {UnsavedAnswer::Discard};
        fx->planDialogs.fileNames = {bad};
        act(name::menu::open)->trigger();
        // Files load asynchronously; the checks wait for the load to end.
        QTRY_VERIFY(!plan->isLoading());
        // The message starts with the bad file's path, and the open plan is kept as it was.
        QVERIFY(fx->messages.takeOne().text.startsWith(bad));
        QCOMPARE(bytes(), before);

        fx->planDialogs.unsaved = {UnsavedAnswer::Discard};
        // openFile answers true once the open has started; the load itself ends later.
        QVERIFY(plan->openFile(path));
        QTRY_VERIFY(!plan->isLoading());
        QCOMPARE(fileBytes(path).toStdString(), bytes());
        // A freshly opened file has no unsaved changes.
        QVERIFY(!plan->isWindowModified());
    }

    // A file is read off the window thread: the window paints and answers while it comes,
    // and what it shows meanwhile cannot be edited. Here the file is a pipe, which has its
    // bytes only when the test writes them.
    void openingReadsOffTheWindowThread() {
        makeOffice();
        const std::string office = bytes();
        const QString pipe = fx->path() + QStringLiteral("/slow.pelplan");
        // Opening a FIFO for reading blocks until a writer opens it, so the load waits until feed
        // runs.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // However the test ends, the reader waiting on the pipe gets its end.
        const auto release = qScopeGuard([&] {
            // A non-blocking write open fails when no reader is waiting, so this does nothing
            // then; with a reader waiting it opens and closes at once, which gives the reader end
            // of file.
            const int end = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (end >= 0) ::close(end);
        });
        const auto feed = [&](const std::string& text) {
            QFile writer(pipe);
            QVERIFY(writer.open(QIODevice::WriteOnly)); // as soon as the reader has it open
            writer.write(text.data(), qint64(text.size()));
        };
        Plan theirs;
        addRoot(theirs, p("192.168.0.0/24"));

        activatePlan();
        tree()->setFocus();
        fx->planDialogs.unsaved = {UnsavedAnswer::Discard};
        QVERIFY(plan->openFile(pipe));
        // openFile returns while the read is still waiting on the pipe.
        QVERIFY(plan->isLoading());
        QCOMPARE(map()->notice(), QStringLiteral("正在打开 slow.pelplan…"));
        // While loading, the tree and the edit actions are disabled; open stays enabled so another
        // file can be chosen.
        QVERIFY(!tree()->isEnabled());
        for (const char* edits : {name::menu::addNetwork, name::menu::undo, name::menu::save})
            QVERIFY2(!act(edits)->isEnabled(), edits);
        QVERIFY(act(name::menu::open)->isEnabled());
        // Ticks every 10 ms; five of them show the event loop is running while the read waits.
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(10);
        QTRY_VERIFY(ticks >= 5); // the window thread is free
        // A calculation kept meanwhile waits for the plan being read, and goes into it.
        QVERIFY(plan->takeSplit(PrefixSplit(p("172.16.0.0/16"), 18)));
        // Until the load ends, the taken split has not touched the plan.
        QCOMPARE(bytes(), office);
        feed(writePlan(theirs));
        QTRY_VERIFY(!plan->isLoading());
        addRoot(theirs, p("172.16.0.0/16"));
        splitNode(theirs, p("172.16.0.0/16"), 18);
        QCOMPARE(bytes(), writePlan(theirs));
        QVERIFY(tree()->isEnabled() && act(name::menu::addNetwork)->isEnabled());
        QCOMPARE(map()->notice(), QString());
        QCOMPARE(plan->windowTitle(), QStringLiteral("地址规划 — slow.pelplan[*]"));
        QCOMPARE(plan->focusWidget(), tree()); // the keyboard where it was

        // Another file opened, or the window closed, while one is read: the late one is
        // dropped.
        const QString office2 = savedPlan("office2.pelplan");
        // First another open takes the place of the pipe's, then the window is closed while the
        // pipe is read; in both cases the pipe's bytes arrive late.
        for (const bool closing : {false, true}) {
            QVERIFY(plan->openFile(pipe));
            if (closing)
                plan->close();
            else
                QVERIFY(plan->openFile(office2));
            QTRY_VERIFY(!plan->isLoading());
            // The office plan is written to the pipe only after the other open or the close has
            // ended; it must never be shown.
            feed(office);
            // Gives the dropped read time to finish before the plan is compared.
            QTest::qWait(200);
            // After the close the document holds an empty plan; after the other open it holds
            // office2's plan.
            QCOMPARE(bytes(), closing ? writePlan(Plan{}) : writePlan(theirs));
            // A dropped read shows no message either.
            QVERIFY(fx->messages.shown.isEmpty());
        }
    }

    // A long save (here, behind the lock of a script editing the file) shows its progress
    // with 取消 while the window answers; cancelled, the file is as it was and unsaved work
    // stays unsaved.
    void aLongSaveShowsProgressAndCancels() {
        makeOffice();
        const QString path = savedPlan();
        const QByteArray saved = fileBytes(path);
        run(name::menu::split, {"2"}, "10.0.0.0/18");
        // While this lock is held the save cannot finish, so it runs long enough for its progress
        // dialog to appear.
        auto lock = std::make_optional(std::get<PlanFileLock>(
            PlanFileLock::acquire(QFile::encodeName(path).toStdString(), kMaxPlanFileBytes)));
        bool sawProgress = false;
        QTimer watch;
        // The save keeps the event loop running, so this timer fires while save is still being
        // triggered.
        connect(&watch, &QTimer::timeout, [&] {
            QProgressDialog* dialog = nullptr;
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (shown->objectName() == QLatin1String(kWriteProgressName) && shown->isVisible())
                    dialog = qobject_cast<QProgressDialog*>(shown);
            if (!dialog) return;
            sawProgress = true;
            QCOMPARE(dialog->labelText(), QStringLiteral("正在保存 office.pelplan…"));
            // Clicks the dialog's push button, its cancel button.
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
            lock.reset(); // the script ends; the save, cancelled, writes nothing
        });
        watch.start(50);
        act(name::menu::save)->trigger();
        watch.stop();
        QVERIFY(sawProgress);
        // Cancelled, the file keeps the bytes saved before the split, and the plan stays modified.
        QCOMPARE(fileBytes(path), saved);
        QVERIFY(plan->isWindowModified());
        QVERIFY(fx->messages.shown.isEmpty());
        // Hidden files are listed too, so any file left by the cancelled save would show here.
        QCOMPARE(QDir(fx->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("office.pelplan")});
        // With the lock gone a second save writes the plan and clears the modified mark.
        act(name::menu::save)->trigger();
        QCOMPARE(fileBytes(path).toStdString(), bytes());
        QVERIFY(!plan->isWindowModified());
    }

    void unsavedChangesAreAskedAbout_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancel") << int(UnsavedAnswer::Cancel) << false << false;
        QTest::newRow("discard") << int(UnsavedAnswer::Discard) << true << false;
        QTest::newRow("save") << int(UnsavedAnswer::Save) << true << true;
    }
    void unsavedChangesAreAskedAbout() {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        makeOffice();
        const QString path = fx->path() + QStringLiteral("/asked.pelplan");
        // The Save answer needs a file name, as the plan is untitled.
        fx->planDialogs.fileNames = {path};
        fx->planDialogs.unsaved = {UnsavedAnswer(answer)};
        // Quitting Pelmora asks as closing the window does.
        child<QAction>(window.get(), mw::menu::exit)->trigger();
        // Exactly one question, naming the untitled plan.
        QCOMPARE(fx->planDialogs.unsavedAsked,
                 QStringList{QStringLiteral("地址规划“未命名”有未保存的修改，是否保存？")});
        // Cancel keeps both windows open; Discard and Save close both, and only Save writes the
        // file.
        QCOMPARE(plan->isVisible(), !closes);
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(QFile::exists(path), saved);
    }

    void aFileChangedOnDiskIsNoticed() {
        makeOffice();
        const QString path = savedPlan();
        // Someone else's edit, as pelmora-cli makes it: a new file renamed over the old.
        Plan other;
        addRoot(other, p("192.168.0.0/24"));
        const std::string theirs = writePlan(other);
        // The bool alternative is the success case; the write replaces the file by renaming a new
        // one over it.
        QVERIFY(std::holds_alternative<bool>(
            writeFileAtomically(QFile::encodeName(path).toStdString(), theirs, false)));
        // The answer is queued before the question appears, since the change is noticed
        // asynchronously.
        fx->messages.answers = {MessageAnswer::Yes};
        // The notice comes later, through the window's watch on the file.
        QTRY_COMPARE(fx->messages.shown.size(), 1);
        QVERIFY(fx->messages.shown.takeFirst().text.contains(QStringLiteral("重新载入")));
        QTRY_VERIFY(!plan->isLoading());
        // Yes reloads the file, so the plan is theirs and unmodified.
        QCOMPARE(bytes(), theirs);
        QVERIFY(!plan->isWindowModified());

        // Declined this time: saving over it asks first, and a No leaves their file alone.
        run(name::menu::split, {"2"}, "192.168.0.0/24");
        // Another outside change, an empty plan, while the window has an unsaved split; No keeps
        // the window's plan.
        writeFileAtomically(QFile::encodeName(path).toStdString(), writePlan(Plan{}), false);
        fx->messages.answers = {MessageAnswer::No};
        QTRY_COMPARE(fx->messages.shown.size(), 1);
        // Asked once: the file's other signals of the same change ask no more.
        QTest::qWait(300);
        QCOMPARE(fx->messages.shown.size(), 1);
        fx->messages.shown.clear();
        fx->messages.answers = {MessageAnswer::No};
        // Saving over a file changed outside asks first; No leaves the empty plan on disk.
        act(name::menu::save)->trigger();
        QVERIFY(fx->messages.takeOne().text.contains(QStringLiteral("覆盖")));
        QCOMPARE(fileBytes(path).toStdString(), writePlan(Plan{}));
    }

    void recoveryCopyFollowsTheChanges() {
        // The recovery path is known before any change is made.
        const QString copy = plan->recovery().planFile();
        QVERIFY(copy.startsWith(stateFolder.path()));
        makeOffice();
        // Within 10 s of the change.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 10000);
        QCOMPARE(fileBytes(copy).toStdString(), bytes());
        savedPlan();
        // Once the plan is saved, the recovery copy is removed.
        QVERIFY(!QFile::exists(copy));
    }

    void aPlanLeftBehindIsOfferedAtStart() {
        // What a killed program leaves: the copy and its file's name, with no lock held.
        makeOffice();
        const std::string left = bytes();
        // The document is emptied, so the plan seen after start can only come from the recovery
        // files.
        document().replace({}, {}, true);
        // The copy and its .path file share one base name in the recovery folder.
        const QString base = recoveryFolder() + QStringLiteral("/recovery-40");
        QDir().mkpath(recoveryFolder());
        writeBytes(base + QStringLiteral(".pelplan"), QByteArray::fromStdString(left));
        // The .path file holds the plan's own file path.
        writeBytes(base + QStringLiteral(".path"), "/plans/site.pelplan");
        fx->messages.answers = {MessageAnswer::Yes};
        // Started with no file arguments, only the program name.
        openPlansAtStart(*window, {QStringLiteral("pelmora")});
        // The offer names the plan's file, site.pelplan.
        QVERIFY(fx->messages.takeOne().text.contains(QStringLiteral("site.pelplan")));
        QCOMPARE(bytes(), left);
        // A recovered plan counts as unsaved, takes its path from the .path file, and its copy is
        // removed once taken.
        QVERIFY(plan->isWindowModified());
        QCOMPARE(document().path(), QStringLiteral("/plans/site.pelplan"));
        QVERIFY(!QFile::exists(base + QStringLiteral(".pelplan")));
    }

    void mapAndTreeSelectEachOther() {
        makeOffice();
        plan->select(p("10.0.64.0/18"));
        QCOMPARE(map()->selectedNode(), std::optional<IpPrefix>(p("10.0.64.0/18")));
        // The second quarter of the second row is that /18; a click on the third selects it.
        const int row = map()->rowHeight();
        QTest::mouseClick(map(), Qt::LeftButton, {}, QPoint(map()->width() * 5 / 8, row + row / 2));
        QCOMPARE(plan->selected(), std::optional<IpPrefix>(p("10.0.128.0/18")));
        // Zooming in keeps a quarter... the view shrinks, and Ctrl+0 gives the whole network.
        const U128 span = map()->view().last - map()->view().first;
        act(name::menu::zoomIn)->trigger();
        QVERIFY(map()->view().last - map()->view().first < span);
        // Reset brings back exactly the span shown before the zoom.
        act(name::menu::zoomReset)->trigger();
        QCOMPARE(map()->view().last - map()->view().first, span);
        // Double-click: the block fills the map.
        QTest::mouseDClick(map(), Qt::LeftButton, {},
                           QPoint(map()->width() * 3 / 8, row + row / 2));
        QCOMPARE(map()->view().top, p("10.0.64.0/18"));
    }

    void mapIsAListToScreenReaders() {
        makeOffice();
        // The map is reached as screen readers reach it, through its accessible interface.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(map());
        QCOMPARE(face->role(), QAccessible::List);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("地址图"));
        QVERIFY(face->childCount() >= 6);
        QStringList names;
        // Each accessible child is one block; their names are joined with '|' so the failure
        // message shows them all.
        for (int i = 0; i < face->childCount(); ++i)
            names << face->child(i)->text(QAccessible::Name);
        QVERIFY2(names.join('|').contains(
                     QStringLiteral("10.0.64.0/25 销售，128 个地址，126 个可用主机，已分配")),
                 qPrintable(names.join('|')));
    }

    void exportsWriteEveryFormat() {
        makeOffice();
        // A name beginning with '=': in the CSV it must be written with a leading apostrophe, so a
        // spreadsheet reads it as text, not as a formula.
        run(name::menu::next, {"/24", "=HYPERLINK(\"x\")"}, "10.0.0.0/18");
        const QString base = fx->path() + QStringLiteral("/out");
        for (const char* action : {name::menu::exportCsv, name::menu::exportMarkdown,
                                   name::menu::exportPng, name::menu::exportSvg}) {
            // The same base is queued for each export; each format adds its own extension, as the
            // file names checked below show.
            fx->planDialogs.fileNames = {base};
            act(action)->trigger();
        }
        QVERIFY(fx->messages.shown.isEmpty());
        const QString csv = QString::fromUtf8(fileBytes(base + QStringLiteral(".csv")));
        QVERIFY(csv.contains(QStringLiteral("'=HYPERLINK")));
        QVERIFY(fileBytes(base + QStringLiteral(".md")).contains("| 10.0.64.0/25 | 销售 |"));
        // Checks the file starts with the PNG signature.
        QVERIFY(fileBytes(base + QStringLiteral(".png")).startsWith("\x89PNG"));
        QVERIFY(fileBytes(base + QStringLiteral(".svg")).contains("<svg"));
    }

    // A node split into 2^32 parts is billions of rows: the export runs beside the window,
    // shows its progress, and 取消 leaves nothing.
    void aHugeExportShowsProgressAndCancels() {
        run(name::menu::addNetwork, {"2001:db8::/32", "v6"});
        // A /32 split into /64s has 2^32 parts, too many rows to write before the timer can
        // cancel.
        run(name::menu::split, {"/64"}, "2001:db8::/32");
        const QString path = fx->path() + QStringLiteral("/rows.csv");
        fx->planDialogs.fileNames = {path};
        QString label;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            // Escape on the visible progress dialog cancels the export.
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(shown);
                    dialog && dialog->isVisible()) {
                    label = dialog->labelText();
                    QTest::keyClick(dialog, Qt::Key_Escape);
                }
        });
        watch.start(50);
        act(name::menu::exportCsv)->trigger();
        watch.stop();
        QCOMPARE(label, QStringLiteral("正在导出…"));
        QVERIFY(fx->messages.shown.isEmpty());
        // Hidden files are listed too: a cancelled export leaves no file of any kind in the
        // folder.
        QVERIFY(QDir(fx->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void calculationsBecomePlans() {
        // A split taken from the calculator becomes a new network with its four /18 parts.
        QVERIFY(plan->takeSplit(PrefixSplit(p("172.16.0.0/16"), 18)));
        QCOMPARE(model()->rowCount(model()->index(0, 0)), 4);
        const auto vlsm = allocateVlsm(p("172.16.64.0/18"), {{"A", 1000}, {"B", 200}});
        QVERIFY(plan->takeVlsm(std::get<VlsmPlan>(vlsm)));
        QCOMPARE(document().plan().stored(p("172.16.64.0/22"))->fields.name, std::string("A"));
        // A network of its own goes in beside; one overlapping is refused whole.
        QVERIFY(plan->takeSplit(PrefixSplit(p("10.0.0.0/24"), 26)));
        QCOMPARE(model()->rowCount(), 2);
        QVERIFY(!plan->takeSplit(PrefixSplit(p("172.16.0.0/12"), 14)));
        QVERIFY(fx->messages.takeOne().text.contains(QStringLiteral("重叠")));
        act(name::menu::undo)->trigger();
        QCOMPARE(model()->rowCount(), 1);
    }

    void keyboardReachesTreePanelAndMap() {
        makeOffice();
        activatePlan();
        tree()->setFocus();
        QStringList reached;
        // At most 12 Tab presses, stopping once the map has the focus.
        for (int i = 0; i < 12 && !reached.contains(QLatin1String(name::map)); ++i) {
            xKeyClick(plan->focusWidget(), Qt::Key_Tab);
            // Losing focus altogether fails the test and shows the widgets reached so far.
            QVERIFY2(plan->focusWidget(), qPrintable(reached.join(' ')));
            reached << plan->focusWidget()->objectName();
        }
        QVERIFY2(reached.contains(QLatin1String(name::node::name)), qPrintable(reached.join(' ')));
        QVERIFY2(reached.contains(QLatin1String(name::map)), qPrintable(reached.join(' ')));
        // On the map the arrows walk the blocks and select them in the tree.
        plan->select(p("10.0.0.0/18"));
        map()->setFocus();
        xKeyClick(map(), Qt::Key_Right);
        QCOMPARE(plan->selected(), std::optional<IpPrefix>(p("10.0.64.0/18")));
        xKeyClick(map(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!document().plan().stored(p("10.0.64.0/25")));
    }

    void fitsTheScreen() {
        // The frame, title bar included, must fit the screen's available area.
        const QRect room = plan->screen()->availableGeometry();
        QVERIFY(plan->frameGeometry().width() <= room.width());
        QVERIFY(plan->frameGeometry().height() <= room.height());
    }
};

// Builds the test's main function for this class.
PELMORA_UI_TEST_MAIN(TestAddressPlan)
#include "tst_address_plan.moc"
