#pragma once
// The planner's first tab, 按子网数: a prefix split into at least a wanted number of equal
// subnets (or into subnets of a wanted length), its figures and the list of every subnet.

#include "platform/services.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace pelmora {

class FigureBox;
class LineListView;
class PrefixSplit;
class SubnetListMenu;

class SplitTab : public QWidget {
    Q_OBJECT
public:
    SplitTab(const Services& services, QWidget* parent = nullptr);
    ~SplitTab() override;

    void calculate();   // 计算, Enter in either box
    void focusPrefix(); // the prefix box, its text selected
    void saveResult();  // the list as CSV, where the user says
    // keep takes the split shown when the user asks to keep it as a plan (在地址规划中打开).
    void setKeeper(std::function<void(const PrefixSplit&)> keep) { keep_ = std::move(keep); }

private:
    void showSplit(const PrefixSplit& split);
    void refuse(const std::string& message, QLineEdit* atFault);
    void clearResult();
    void setStale(bool stale);
    void markStale();
    void keepAsPlan();

    Services services_;
    QLineEdit* network_ = nullptr;
    QLineEdit* count_ = nullptr;
    std::vector<FigureBox*> figures_; // new length, mask, addresses, hosts, subnets made
    QLabel* listCaption_ = nullptr;
    LineListView* list_ = nullptr;
    SubnetListMenu* listMenu_ = nullptr;
    std::unique_ptr<PrefixSplit> split_; // what the result shows, if anything
    std::function<void(const PrefixSplit&)> keep_;
    bool stale_ = false;
};

} // namespace pelmora
