#pragma once
// The network planner window (networkPlanner): classless planning beside the classful main
// window. One tab splits any IPv4 or IPv6 prefix by a count of subnets, the other carves
// subnets sized by host needs out of an IPv4 prefix.

#include "platform/services.h"

#include <QWidget>

namespace pelmora {

class SplitTab;
class VlsmTab;

class NetworkPlanner : public QWidget {
    Q_OBJECT
public:
    // A window of its own that keeps its input while hidden and goes with its owner.
    explicit NetworkPlanner(const Services& services, QWidget* owner = nullptr);

    VlsmTab& vlsmTab() { return *vlsm_; }

private:
    Services services_;
    SplitTab* split_ = nullptr;
    VlsmTab* vlsm_ = nullptr;
};

} // namespace pelmora
