#include "ui/network_planner.h"

#include "ui/controls.h"
#include "ui/split_tab.h"
#include "ui/vlsm_tab.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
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

    // On a screen with less room than the tabs want, they scroll rather than run off it.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(tabs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(scroll);
    // Escape closes the window, as it does a dialog; a cell being edited takes it first.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    // Its design size, or less where the screen has less room (a laptop at 150 %): the window
    // and its title bar stay wholly on the screen, and the layout takes what there is.
    constexpr QSize kDesignSize{780, 620};
    constexpr QSize kFrameAllowance{16, 48}; // borders and title bar, not known before showing
    const QSize room = screen()->availableGeometry().size() - kFrameAllowance;
    resize(kDesignSize.boundedTo(room));
}

} // namespace pelmora
