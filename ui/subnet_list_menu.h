#pragma once
// The subnet list's context menu (right click or the Menu key): copy the selected lines,
// export the whole plan as CSV, find the subnet that holds an address.

#include <QObject>

class QPoint;

namespace pelmora {

class SubnetListView;
struct Services;

class SubnetListMenu : public QObject {
public:
    SubnetListMenu(SubnetListView* list, const Services& services);

    void exportCsv();
    void findAddress();

private:
    void showMenu(const QPoint& pos);

    SubnetListView* list_;
    const Services& services_;
};

} // namespace pelmora
