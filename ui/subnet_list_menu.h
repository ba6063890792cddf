#pragma once
// A subnet list's context menu (right click or the Menu key): copy the selected lines,
// export the whole list as CSV, find the subnet that holds an address.

#include "platform/services.h"

#include <QObject>

class QPoint;

namespace pelmora {

class LineListView;

class SubnetListMenu : public QObject {
public:
    SubnetListMenu(LineListView* list, const Services& services);

    void exportCsv();
    void findAddress();

private:
    void showMenu(const QPoint& pos);
    void refuseCopy();

    LineListView* list_;
    Services services_;
};

} // namespace pelmora
