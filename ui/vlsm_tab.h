#pragma once
// The planner's second tab, 按主机数: subnets sized by the hosts each needs (VLSM), carved
// out of one IPv4 prefix largest first, with the free blocks left and the utilisation.

#include "platform/services.h"

#include <QWidget>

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

    void allocate();   // vlsmRun, Enter in the prefix box
    void pasteNeeds(); // the clipboard's rows into the table

private:
    QWidget* buildNeedsButtons();
    void showPlan(const VlsmPlan& plan);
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
};

} // namespace pelmora
