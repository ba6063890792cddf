#pragma once
// The address plan window (addressPlan): a plan an administrator keeps, as a tree of networks
// with a side panel for the selected one and a map of the address space. Every edit goes
// through one undo stack; unsaved work is asked about, copied for recovery and never written
// over a file someone else changed without asking.

// moc reads no further than the Qt it needs: the standard headers behind the core trip it.
#ifndef Q_MOC_RUN
#include "core/ip_prefix.h"
#include "core/plan_edits.h"
#endif
#include "platform/services.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QFileSystemWatcher;
class QMenu;
class QTreeView;

namespace pelmora {

class PlanDocument;
class PlanLoader;
class PlanMap;
class PlanNodePanel;
class PlanRecovery;
class PlanTreeModel;
class PrefixSplit;
struct VlsmPlan;
enum class EditKind;

class AddressPlanWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit AddressPlanWindow(const Services& services, QWidget* owner = nullptr);
    ~AddressPlanWindow() override;

    // Each asks first when the plan open has unsaved changes; false when nothing was opened.
    // openFile reads the file on a thread of its own: true once the read has begun. The
    // window paints and answers meanwhile; the plan, or the reason it could not be read,
    // comes when it is ready (loaded() tells).
    bool openFile(const QString& path);
    bool isLoading() const;
    // A plan recovered after a crash, unsaved, belonging to originalPath (empty: untitled).
    bool openRecovered(const QString& recoveryFile, const QString& originalPath);

    // A calculation of the network planner kept as a plan: the split's parts, or the VLSM
    // blocks by name. Into the open plan when its network is a free node of it or lies outside
    // every network of it (then added as a network); one undo step either way. Taken while a
    // plan is being read, it goes into that plan once it is read.
    bool takeSplit(const PrefixSplit& split);
    bool takeVlsm(const VlsmPlan& vlsm);

    // 保存 / 不保存 / 取消 for unsaved changes: false when the user cancels or saving fails.
    bool maybeSave();

    PlanDocument& document() { return *document_; }
    QTreeView* tree() const { return tree_; }
    PlanRecovery& recovery() { return *recovery_; }
    std::optional<IpPrefix> selected() const;
    void select(const IpPrefix& prefix);

signals:
    void loaded(); // a file begun by openFile was read, shown or refused

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    QAction* action(QMenu* menu, const char* name, const char* caption,
                    const QList<QKeySequence>& keys, void (AddressPlanWindow::*run)());
    void updateCaption();
    void updateActions();
    void selectionChanged();
    void warn(const QString& message);
    std::optional<IpPrefix> needSelection();
    // The core's edit recorded as one undo step, or its refusal shown; true when recorded.
    bool recordEdit(EditKind kind, const IpPrefix& at, PlanResult result);

    // 文件
    void newPlan();
    void open();
    void openRecent();
    void loadFile(const QString& path);             // without asking about the plan open
    void stopLoading();                             // what is being read is dropped
    bool takenOnceRead(std::function<void()> take); // false when nothing is being read
    void showLoading();
    bool save();
    bool saveAs();
    bool writeTo(const QString& path); // with progress and 取消 once it takes long
    void exportCsv();
    void exportMarkdown();
    void exportPng();
    void exportSvg();
    void exportRows(int format, const char* filter, const char* suffix);
    void rememberRecent(const QString& path);
    void fillRecentMenu();
    void watch(const QString& path);
    void fileChangedOnDisk();

    // 编辑
    void split();
    void join();
    void next();
    void vlsm();
    void importSubnets();
    void removeNetwork();
    void addNetwork();
    void afterEdit(const IpPrefix& at);

    Services services_;
    PlanDocument* document_ = nullptr;
    PlanTreeModel* model_ = nullptr;
    QTreeView* tree_ = nullptr;
    PlanNodePanel* panel_ = nullptr;
    PlanMap* map_ = nullptr;
    PlanRecovery* recovery_ = nullptr;
    PlanLoader* loader_ = nullptr;
    QFileSystemWatcher* watcher_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* exports_ = nullptr;
    bool askingAboutDisk_ = false;
    std::size_t declinedOnDisk_ = 0; // the file's content last declined to reload
    bool writing_ = false;           // the plan's file is being written
    bool painted_ = false;           // once, since it was made
    QPointer<QWidget> focusBeforeLoading_;
    QList<QAction*> nodeActions_; // need a selected node
    QList<QAction*> planActions_; // change or write the plan: not while another is read
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
};

} // namespace pelmora
