#pragma once
// The main window: the planner on the left, analysis, number converter and information on
// the right, which collapse out of sight.

#include "platform/services.h"
#include "ui/analysis.h"
#include "ui/number_converter.h"
#include "ui/planner_frames.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>

class QAction;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace pelmora {

class EntryBehaviour;
class LinkLabel;
class MenuShortcutsFirst;
class ResultExport;
class SubnetListMenu;
class MaskConverterWindow;
class NetworkPlanner;
class AddressPlanWindow;
class Planner;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const Services& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    void expand();   // also the view menu's open
    void collapse(); // also the view menu's close
    void showNote(); // why the count is not reduced by two
    void showMaskConverter();
    void showNetworkPlanner();
    AddressPlanWindow* showAddressPlan(); // made on first use, kept while hidden

    const Services& services() const { return services_; }
    const PlannerControls& plannerControls() const { return plannerControls_; }
    Planner& planner() { return *planner_; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void buildMenus();
    void buildWindowControls(QWidget* client);
    void setTabOrder();
    void setOuterWidth(int twipsWidth);
    void fitToScreen();
    void centreOnScreen();
    void keepFocusInSight();
    void refitWhenFramed();

    Services services_;
    QScrollArea* scroll_ = nullptr; // shows its bars only on a screen smaller than the design
    QWidget* client_ = nullptr;
    PlannerControls plannerControls_{};
    AnalysisControls analysisControls_{};
    NumberConverterControls converterControls_{};
    QPushButton* expandButton_ = nullptr;
    QPushButton* collapseButton_ = nullptr;
    QRadioButton* maskConverterOption_ = nullptr;
    LinkLabel* webLink_ = nullptr; // the maker's home page
    EntryBehaviour* entry_ = nullptr;
    ResultExport* resultExport_ = nullptr; // copy and save of the report
    SubnetListMenu* listMenu_ = nullptr;   // the list's right-click menu
    MenuShortcutsFirst* menuShortcuts_ = nullptr;
    Planner* planner_ = nullptr;
    Analysis* analysis_ = nullptr;
    NumberConverter* converter_ = nullptr;
    bool shownBefore_ = false;
    QMargins fittedFrame_; // the frame the window was last fitted for
    QPointer<MaskConverterWindow> maskConverter_;
    QPointer<NetworkPlanner> networkPlanner_;
    QPointer<AddressPlanWindow> addressPlan_;
};

} // namespace pelmora
