#pragma once
// The network planner window (网络规划器): classless planning beside the classful main
// window. One tab splits any IPv4 or IPv6 prefix by a count of subnets, the other carves
// subnets sized by host needs out of an IPv4 prefix.

#include "platform/services.h"

#include <QWidget>

#include <functional>

class QTabWidget;

namespace pelmora {

class PrefixSplit;
struct VlsmPlan;

class SplitTab;
class VlsmTab;

class NetworkPlanner : public QWidget {
    Q_OBJECT
public:
    // A window of its own that keeps its input while hidden and goes with its owner.
    explicit NetworkPlanner(const Services& services, QWidget* owner = nullptr);

    // Shows the window in front, the first time centred on its owner, with the keyboard in the
    // current tab's prefix box.
    void open();

    // Where a split or a VLSM plan goes when the user keeps it (在地址规划中打开).
    void setKeepers(std::function<void(const PrefixSplit&)> keepSplit,
                    std::function<void(const VlsmPlan&)> keepVlsm);

    SplitTab& splitTab() { return *split_; }
    VlsmTab& vlsmTab() { return *vlsm_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void focusPrefix();
    void saveResult();
    void placeOverOwner();

    Services services_;
    QTabWidget* tabs_ = nullptr;
    SplitTab* split_ = nullptr;
    VlsmTab* vlsm_ = nullptr;
    bool placed_ = false;
    bool focusOnActivation_ = false;
};

} // namespace pelmora
