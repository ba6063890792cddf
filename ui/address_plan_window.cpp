/*
 * Builds and drives the address plan window: a tree view over PlanTreeModel beside a
 * PlanNodePanel, above a PlanMap, all reading one PlanDocument. Menu entries are made by action()
 * and tagged with object names, so the toolbar and planActions_ find the same QAction objects
 * again through findChild. Document signals flow back into the view: edited refreshes the panel,
 * reset clears the views and reselects, and stateChanged retitles the window. updateActions
 * enables node actions only with a selection, and plan actions, undo and redo only while the
 * loader is idle. Edits pass through recordEdit, which records one undo step and then selects what
 * was placed.
 */
#include "ui/address_plan_window.h"
#include "ui/address_plan_names.h"

#include "core/plan_export.h"
#include "core/plan_file.h"
#include "core/plan_storage.h"
#include "core/prefix_split.h"
#include "core/vlsm.h"
#include "platform/first_paint.h"
#include "platform/message_box.h"
#include "platform/plan_dialogs.h"
#include "platform/system.h"
#include "ui/controls.h"
#include "ui/long_write.h"
#include "ui/plan_document.h"
#include "ui/plan_edit_text.h"
#include "ui/plan_loader.h"
#include "ui/plan_map.h"
#include "ui/plan_node_panel.h"
#include "ui/plan_recovery.h"
#include "ui/plan_tree_model.h"
#include "ui/texts.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUndoStack>

namespace pelmora {

namespace name = address_plan_names;
namespace t = text::plan;

namespace {

// Every caption constant is UTF-8 text, so each one passes through here before reaching Qt.
QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

AddressPlanWindow::AddressPlanWindow(const Services& services, QWidget* owner)
    : QMainWindow(owner, Qt::Window), services_(services) {
    setObjectName(QLatin1String(name::window));
    // Closing does not delete the window object; closeEvent empties its document instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (!QApplication::windowIcon().isNull()) setWindowIcon(QApplication::windowIcon());
    // The document comes first because the model, the recovery and later the panel and map all
    // take it by reference.
    document_ = new PlanDocument(this);
    model_ = new PlanTreeModel(*document_, this);
    recovery_ = new PlanRecovery(*document_, this);
    loader_ = new PlanLoader(this);
    watcher_ = new QFileSystemWatcher(this);

    tree_ = new QTreeView;
    tree_->setObjectName(QLatin1String(name::tree));
    tree_->setAccessibleName(QStringLiteral("地址规划"));
    tree_->setModel(model_);
    tree_->setUniformRowHeights(true); // a split of 100,000 parts scrolls without measuring
    tree_->setAlternatingRowColors(true);
    // Editing starts only on the edit key or a double-click, so typing in the tree or a single
    // click never opens an editor.
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->header()->setSectionResizeMode(QHeaderView::Interactive);
    tree_->setColumnWidth(PlanTreeModel::PrefixColumn, 190);
    // The panel and the map are made without a parent; the splitters below take them over when
    // they are added.
    panel_ = new PlanNodePanel(*document_, *services_.planDialogs);
    map_ = new PlanMap(*document_);
    map_->setObjectName(QLatin1String(name::map));

    auto* top = new QSplitter(Qt::Horizontal);
    top->addWidget(tree_);
    top->addWidget(panel_);
    // The tree gets three parts of the width to the panel's one. In the vertical splitter, that
    // row gets three parts of the height to the map's two.
    top->setStretchFactor(0, 3);
    top->setStretchFactor(1, 1);
    auto* whole = new QSplitter(Qt::Vertical);
    whole->addWidget(top);
    whole->addWidget(map_);
    whole->setStretchFactor(0, 3);
    whole->setStretchFactor(1, 2);
    setCentralWidget(whole);
    buildMenus();
    buildToolBar();

    // This must follow setModel, because the tree's selection model only exists once a model is
    // set.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &AddressPlanWindow::selectionChanged);
    connect(model_, &PlanTreeModel::refused, this, &AddressPlanWindow::warn);
    connect(panel_, &PlanNodePanel::refused, this, &AddressPlanWindow::warn);
    connect(map_, &PlanMap::nodeClicked, this, &AddressPlanWindow::select);
    connect(document_, &PlanDocument::edited, this, [this] {
        panel_->refresh();
        updateActions();
    });
    // After a new or loaded plan, the panel and map are first cleared. If there is a first row, it
    // is then selected, and currentChanged shows it again through selectionChanged.
    connect(document_, &PlanDocument::reset, this, [this] {
        panel_->showNode(std::nullopt);
        map_->showNode(std::nullopt);
        if (model_->rowCount() > 0) select(model_->prefixOf(model_->index(0, 0)));
        updateActions();
    });
    connect(document_, &PlanDocument::stateChanged, this, &AddressPlanWindow::updateCaption);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this,
            &AddressPlanWindow::fileChangedOnDisk);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            &AddressPlanWindow::fileChangedOnDisk);

    // painted_ stays false until the window's first paint and never goes back.
    afterFirstPaint(this, [this] { painted_ = true; });
    tree_->setFocus();
    updateCaption();
    updateActions();
    // Its design size, or less on a small screen: the whole window stays on it.
    constexpr QSize kDesignSize{1000, 680};
    constexpr QSize kFrameAllowance{16, 48};
    // The frame allowance leaves room for the title bar and borders. For example, an available
    // 1280×720 gives a room of 1264×672, and boundedTo takes the smaller of each side, so the
    // window opens at 1000×672.
    const QSize room = screen()->availableGeometry().size() - kFrameAllowance;
    resize(kDesignSize.boundedTo(room));
}

AddressPlanWindow::~AddressPlanWindow() {
    // The undo stack, cleared as it goes, would tell a window whose actions are gone.
    document_->undoStack().disconnect(this);
    // The document's own handlers touch the panel, the map and the actions, so they are cut off
    // here too.
    document_->disconnect(this);
}

// Makes a menu entry with a findable object name and shortcuts that work anywhere in this window.
// run may be nullptr when the caller connects triggered itself, for slots that return bool or
// belong to another object.
QAction* AddressPlanWindow::action(QMenu* menu, const char* objectName, const char* caption,
                                   const QList<QKeySequence>& keys,
                                   void (AddressPlanWindow::*run)()) {
    QAction* made = menu->addAction(utf8(caption));
    made->setObjectName(QLatin1String(objectName));
    made->setShortcuts(keys);
    made->setShortcutContext(Qt::WindowShortcut);
    if (run) connect(made, &QAction::triggered, this, run);
    return made;
}

void AddressPlanWindow::buildMenus() {
    using K = QKeySequence;
    QMenu* file = menuBar()->addMenu(utf8(t::kFileMenu));
    file->setObjectName(QLatin1String(name::menu::file));
    action(file, name::menu::newPlan, t::kNew, {K(Qt::CTRL | Qt::Key_N)},
           &AddressPlanWindow::newPlan);
    action(file, name::menu::open, t::kOpen, {K(Qt::CTRL | Qt::Key_O)}, &AddressPlanWindow::open);
    recentMenu_ = file->addMenu(utf8(t::kRecent));
    recentMenu_->setObjectName(QLatin1String(name::menu::recent));
    connect(recentMenu_, &QMenu::aboutToShow, this, &AddressPlanWindow::fillRecentMenu);
    // save and saveAs return bool, which the void member pointer taken by action() cannot hold, so
    // their triggered signals are connected here.
    connect(action(file, name::menu::save, t::kSave, {K(Qt::CTRL | Qt::Key_S)}, nullptr),
            &QAction::triggered, this, &AddressPlanWindow::save);
    connect(action(file, name::menu::saveAs, t::kSaveAs, {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
                   nullptr),
            &QAction::triggered, this, &AddressPlanWindow::saveAs);
    QMenu* exports = file->addMenu(utf8(t::kExport));
    exports_ = exports;
    exports->setObjectName(QLatin1String(name::menu::exportMenu));
    exports->menuAction()->setObjectName(QLatin1String(name::menu::exportMenu));
    action(exports, name::menu::exportCsv, t::kExportCsv, {}, &AddressPlanWindow::exportCsv);
    action(exports, name::menu::exportMarkdown, t::kExportMarkdown, {},
           &AddressPlanWindow::exportMarkdown);
    action(exports, name::menu::exportPng, t::kExportPng, {}, &AddressPlanWindow::exportPng);
    action(exports, name::menu::exportSvg, t::kExportSvg, {}, &AddressPlanWindow::exportSvg);
    file->addSeparator();
    connect(action(file, name::menu::close, t::kClose, {K(Qt::CTRL | Qt::Key_W)}, nullptr),
            &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(utf8(t::kEditMenu));
    edit->setObjectName(QLatin1String(name::menu::edit));
    // undo_ and redo_ are kept so that updateActions can gate them apart from the other actions,
    // on both canUndo/canRedo and the loader.
    QAction* undo = action(edit, name::menu::undo, t::kUndo, {K(Qt::CTRL | Qt::Key_Z)}, nullptr);
    QAction* redo = action(edit, name::menu::redo, t::kRedo,
                           {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), K(Qt::CTRL | Qt::Key_Y)}, nullptr);
    undo_ = undo;
    redo_ = redo;
    QUndoStack& stack = document_->undoStack();
    connect(undo, &QAction::triggered, &stack, &QUndoStack::undo);
    connect(redo, &QAction::triggered, &stack, &QUndoStack::redo);
    connect(&stack, &QUndoStack::canUndoChanged, this, &AddressPlanWindow::updateActions);
    connect(&stack, &QUndoStack::canRedoChanged, this, &AddressPlanWindow::updateActions);
    // 撤销 and 重做 say which step they take back or do again.
    connect(&stack, &QUndoStack::undoTextChanged, undo, [undo](const QString& step) {
        // For example, a step text "拆分" makes the entry read the undo caption, a space, then "拆分".
        // An empty step leaves the bare caption.
        undo->setText(utf8(t::kUndo) + (step.isEmpty() ? QString() : QLatin1Char(' ') + step));
    });
    connect(&stack, &QUndoStack::redoTextChanged, redo, [redo](const QString& step) {
        redo->setText(utf8(t::kRedo) + (step.isEmpty() ? QString() : QLatin1Char(' ') + step));
    });
    // Both start off. The stack's canUndoChanged and canRedoChanged then drive updateActions,
    // which keeps them in step.
    undo->setEnabled(false);
    redo->setEnabled(false);
    edit->addSeparator();
    // Node actions act on the selected network; removeNetwork joins them further down, although
    // its menu entry comes after the plan actions.
    nodeActions_ = {
        action(edit, name::menu::split, t::kSplit, {K(Qt::CTRL | Qt::Key_D)},
               &AddressPlanWindow::split),
        action(edit, name::menu::join, t::kJoin, {K(Qt::CTRL | Qt::Key_J)},
               &AddressPlanWindow::join),
        action(edit, name::menu::next, t::kNext, {K(Qt::CTRL | Qt::Key_G)},
               &AddressPlanWindow::next),
        action(edit, name::menu::vlsm, t::kVlsm, {K(Qt::CTRL | Qt::Key_H)},
               &AddressPlanWindow::vlsm),
    };
    planActions_ = {action(edit, name::menu::import, t::kImport, {K(Qt::CTRL | Qt::Key_I)},
                           &AddressPlanWindow::importSubnets)};
    edit->addSeparator();
    planActions_.append(action(edit, name::menu::addNetwork, t::kAddNetwork,
                               {K(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
                               &AddressPlanWindow::addNetwork));
    // Save and save-as were made without keeping their pointers. findChild searches the whole
    // child tree, menus included, to find them by name.
    for (const char* writes : {name::menu::save, name::menu::saveAs})
        planActions_.append(findChild<QAction*>(QLatin1String(writes)));
    // The export submenu is enabled and disabled as a whole through the action that opens it.
    planActions_.append(exports_->menuAction());
    nodeActions_.append(action(edit, name::menu::removeNetwork, t::kRemoveNetwork,
                               {K(Qt::CTRL | Qt::Key_Delete)}, &AddressPlanWindow::removeNetwork));

    QMenu* view = menuBar()->addMenu(utf8(t::kViewMenu));
    view->setObjectName(QLatin1String(name::menu::view));
    connect(action(view, name::menu::zoomIn, t::kZoomIn,
                   {K(Qt::CTRL | Qt::Key_Equal), K(Qt::CTRL | Qt::Key_Plus)}, nullptr),
            &QAction::triggered, map_, &PlanMap::zoomIn);
    connect(action(view, name::menu::zoomOut, t::kZoomOut, {K(Qt::CTRL | Qt::Key_Minus)}, nullptr),
            &QAction::triggered, map_, &PlanMap::zoomOut);
    connect(action(view, name::menu::zoomReset, t::kZoomReset, {K(Qt::CTRL | Qt::Key_0)}, nullptr),
            &QAction::triggered, map_, &PlanMap::zoomReset);
}

void AddressPlanWindow::buildToolBar() {
    // The toolbar holds the same QAction objects as the menus, so their enabled state, shortcuts
    // and undo/redo captions are shared.
    QToolBar* bar = addToolBar(utf8(t::kEditMenu));
    bar->setObjectName(QLatin1String(name::toolBar));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    for (const char* objectName :
         {name::menu::newPlan, name::menu::open, name::menu::save, name::menu::undo,
          name::menu::redo, name::menu::addNetwork, name::menu::split, name::menu::join,
          name::menu::next, name::menu::vlsm})
        bar->addAction(findChild<QAction*>(QLatin1String(objectName)));
}

void AddressPlanWindow::updateCaption() {
    const QString path = document_->path();
    const QString file = path.isEmpty() ? utf8(t::kUntitled) : QFileInfo(path).fileName();
    // "[*]" marks where Qt shows the modified mark that setWindowModified turns on or off.
    setWindowTitle(utf8(t::kCaption).arg(file + QStringLiteral("[*]")));
    setWindowModified(document_->isModified());
}

void AddressPlanWindow::updateActions() {
    // While another plan is read, the one on screen is neither edited nor written.
    const bool idle = !loader_->busy();
    // Node actions need both an idle loader and a current row in the tree.
    const bool any = idle && selected().has_value();
    for (QAction* each : nodeActions_)
        each->setEnabled(any);
    for (QAction* each : planActions_)
        each->setEnabled(idle);
    undo_->setEnabled(idle && document_->undoStack().canUndo());
    redo_->setEnabled(idle && document_->undoStack().canRedo());
}

std::optional<IpPrefix> AddressPlanWindow::selected() const {
    const QModelIndex current = tree_->currentIndex();
    // With no current row there is no selection, and needSelection warns about it.
    if (!current.isValid()) return std::nullopt;
    return model_->prefixOf(current);
}

void AddressPlanWindow::select(const IpPrefix& prefix) {
    const QModelIndex found = model_->indexOf(prefix);
    if (!found.isValid()) {
        // Beyond the rows the tree lists: the map and the panel still show it.
        panel_->showNode(prefix);
        map_->showNode(prefix);
        return;
    }
    // Setting the current index fires currentChanged, and selectionChanged then updates the panel,
    // the map and the actions.
    tree_->setCurrentIndex(found);
    tree_->scrollTo(found);
}

void AddressPlanWindow::selectionChanged() {
    const auto node = selected();
    panel_->showNode(node);
    map_->showNode(node);
    updateActions();
}

void AddressPlanWindow::warn(const QString& message) {
    services_.messages->warn(this, message, utf8(text::kInputErrorTitle));
}

std::optional<IpPrefix> AddressPlanWindow::needSelection() {
    const auto node = selected();
    // Callers stop on an empty result, and the warning has already been shown.
    if (!node) warn(utf8(t::kNoSelection));
    return node;
}

bool AddressPlanWindow::recordEdit(EditKind kind, const IpPrefix& at, PlanResult result) {
    // When record hands back a refusal, only the warning is shown and afterEdit is skipped, so the
    // selection stays where it was.
    if (auto refusal = document_->record(std::move(result), editText(kind, at))) {
        warn(*refusal);
        return false;
    }
    afterEdit(at);
    return true;
}

void AddressPlanWindow::afterEdit(const IpPrefix& at) {
    // The first block placed, or the node edited, open and selected.
    const auto& placed = document_->lastPlaced();
    const QModelIndex node = model_->indexOf(at);
    // The edited node is expanded so that any children the edit gave it are visible.
    if (node.isValid()) tree_->expand(node);
    select(placed.empty() ? at : placed.front());
}

void AddressPlanWindow::closeEvent(QCloseEvent* event) {
    // What the window is writing is cancelled only when the user says so. Its own save is
    // asked about first; otherwise its unsaved work is, and 取消 there keeps an export going.
    const auto writeMayStop = [this] {
        return mayCancelWrites(this, *services_.messages, utf8(text::kCloseWhileWriting), this);
    };
    // With writing_ set and the user refusing to stop the write, the short-circuit skips maybeSave
    // and the window stays. Otherwise, cancelling the unsaved-changes question returns before the
    // writes are asked about.
    const bool mayClose = writing_ ? writeMayStop() && maybeSave() : maybeSave() && writeMayStop();
    // Ignoring the event keeps the window open and leaves the document and the loader untouched.
    if (!mayClose) return event->ignore();
    stopLoading(); // a plan still being read is not wanted any more
    // Closed without saving: the changes are dropped, and so is their copy.
    document_->replace({}, {}, true);
    QMainWindow::closeEvent(event);
}

} // namespace pelmora
