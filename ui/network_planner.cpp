#include "ui/network_planner.h"

#include "ui/controls.h"
#include "ui/split_tab.h"
#include "ui/vlsm_tab.h"

#include <QApplication>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora {

NetworkPlanner::NetworkPlanner(const Services& services, QWidget* owner)
    : QWidget(owner, Qt::Window), services_(services) {
    setObjectName(QStringLiteral("networkPlanner"));
    setWindowTitle(QStringLiteral("网络规划器"));
    setFont(songFont());
    if (!QApplication::windowIcon().isNull()) setWindowIcon(QApplication::windowIcon());

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("planTabs"));
    split_ = new SplitTab(services_, tabs);
    vlsm_ = new VlsmTab(services_, tabs);
    tabs->addTab(split_, QStringLiteral("按子网数"));
    tabs->addTab(vlsm_, QStringLiteral("按主机数"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    // Escape closes the window, as it does a dialog; a cell being edited takes it first.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    resize(780, 620);
}

} // namespace pelmora
