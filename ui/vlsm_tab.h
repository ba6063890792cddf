#pragma once
// The planner's second tab, 按主机数: subnets sized by the hosts each needs (VLSM), carved
// out of one IPv4 prefix largest first, with the free blocks left and the utilisation.

#include "platform/services.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableView;

namespace pelmora {

class HostNeedsTable;
class VlsmResultModel;
struct VlsmPlan;

class VlsmTab : public QWidget {
    Q_OBJECT
public:
    VlsmTab(const Services& services, QWidget* parent = nullptr);
    ~VlsmTab() override;

    void allocate();    // 分配, Enter in the prefix box
    void pasteNeeds();  // the clipboard's rows into the table
    void clearNeeds();  // 清空: an empty table, and no plan
    void focusPrefix(); // the prefix box, its text selected
    void saveResult();  // the whole plan as CSV, where the user says
    // keep takes the plan shown when the user asks to keep it as a plan (在地址规划中打开).
    void setKeeper(std::function<void(const VlsmPlan&)> keep) { keep_ = std::move(keep); }

private:
    QWidget* buildNeedsButtons();
    void showPlan(VlsmPlan plan);
    void clearPlan();
    void setStale(bool stale);
    void markStale();
    void keepAsPlan();
    void refuse(const std::string& message, QWidget* atFault, int row = -1);
    void refuseRun(const std::string& message, QWidget* atFault, int row = -1);

    Services services_;
    QLineEdit* network_ = nullptr;
    HostNeedsTable* needs_ = nullptr;
    QCheckBox* p2p_ = nullptr;
    VlsmResultModel* result_ = nullptr;
    QTableView* resultView_ = nullptr;
    QListWidget* free_ = nullptr;
    QLabel* summary_ = nullptr;
    std::unique_ptr<VlsmPlan> plan_; // what the result shows, if anything
    std::function<void(const VlsmPlan&)> keep_;
    bool stale_ = false;
};

} // namespace pelmora
