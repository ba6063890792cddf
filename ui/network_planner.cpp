#include "ui/network_planner.h"

#include "ui/controls.h"
#include "ui/long_write.h"
#include "ui/network_planner_names.h"
#include "ui/split_tab.h"
#include "ui/texts.h"
#include "ui/vlsm_tab.h"
#include "ui/window_accessibility.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelmora {

namespace name = network_planner_names;

namespace {

constexpr QSize kDesignSize{780, 620};
constexpr QSize kFrameAllowance{16, 48}; // borders and title bar, not known before showing

} // namespace

NetworkPlanner::NetworkPlanner(const Services& services, QWidget* owner)
    : QWidget(owner, Qt::Window), services_(services) {
    setObjectName(QLatin1String(name::window));
    setWindowTitle(QStringLiteral("网络规划器"));
    setFont(songFont());
    if (!QApplication::windowIcon().isNull()) setWindowIcon(QApplication::windowIcon());
    exposeAsWindow(this);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QLatin1String(name::tabs));
    tabs_->setAccessibleName(QStringLiteral("划分方式")); // by count or by hosts
    split_ = new SplitTab(services_, tabs_);
    vlsm_ = new VlsmTab(services_, tabs_);
    tabs_->addTab(split_, QStringLiteral("按子网数"));
    tabs_->addTab(vlsm_, QStringLiteral("按主机数"));

    // On a screen with less room than the tabs want, they scroll rather than run off it.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // no tab stop of its own: the keys go to the tabs
    scroll->setWidgetResizable(true);
    scroll->setWidget(tabs_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(scroll);

    const auto shortcut = [this](const QKeySequence& keys, auto action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
    };
    // Escape closes the window, as it does a dialog; a cell being edited takes it first.
    shortcut(QKeySequence(Qt::Key_Escape), &QWidget::close);
    shortcut(QKeySequence::Save, &NetworkPlanner::saveResult);
    // The next or the other tab from anywhere in the window; with two tabs both are the other.
    for (const auto keys : {QKeySequence::NextChild, QKeySequence::PreviousChild})
        for (const QKeySequence& sequence : QKeySequence::keyBindings(keys))
            shortcut(sequence, [this] { tabs_->setCurrentIndex(1 - tabs_->currentIndex()); });
    for (const auto key : {Qt::Key_PageDown, Qt::Key_PageUp})
        shortcut(QKeySequence(Qt::CTRL | key),
                 [this] { tabs_->setCurrentIndex(1 - tabs_->currentIndex()); });
    connect(tabs_, &QTabWidget::currentChanged, this, &NetworkPlanner::focusPrefix);

    // Its design size, or less where the screen has less room (a laptop at 150 %): the window
    // and its title bar stay wholly on the screen, and the layout takes what there is.
    resize(kDesignSize.boundedTo(screen()->availableGeometry().size() - kFrameAllowance));
}

void NetworkPlanner::open() {
    if (!placed_) placeOverOwner();
    show();
    raise();
    activateWindow();
    focusPrefix();
    focusOnActivation_ = !isActiveWindow();
}

bool NetworkPlanner::event(QEvent* event) {
    // A window that becomes active gives its focus widget a focus-in of its own, after ours:
    // the prefix is selected again then, so typing replaces it.
    if (event->type() == QEvent::WindowActivate && focusOnActivation_) {
        focusOnActivation_ = false;
        const bool handled = QWidget::event(event);
        focusPrefix();
        return handled;
    }
    return QWidget::event(event);
}

void NetworkPlanner::closeEvent(QCloseEvent* event) {
    // Its export still being written is cancelled only when the user says so.
    if (!mayCancelWrites(this, *services_.messages, QString::fromUtf8(text::kCloseWhileWriting),
                         this))
        return event->ignore();
    QWidget::closeEvent(event);
}

void NetworkPlanner::placeOverOwner() {
    placed_ = true;
    const QWidget* owner = parentWidget();
    QScreen* screen = owner ? owner->screen() : this->screen();
    const QRect room = screen->availableGeometry();
    resize(kDesignSize.boundedTo(room.size() - kFrameAllowance));
    QRect frame(QPoint(), size() + kFrameAllowance);
    frame.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : room.center());
    // Wholly on the screen, its title bar first.
    frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() - frame.width() + 1));
    frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() - frame.height() + 1));
    move(frame.topLeft());
}

void NetworkPlanner::setKeepers(std::function<void(const PrefixSplit&)> keepSplit,
                                std::function<void(const VlsmPlan&)> keepVlsm) {
    split_->setKeeper(std::move(keepSplit));
    vlsm_->setKeeper(std::move(keepVlsm));
}

void NetworkPlanner::focusPrefix() {
    if (tabs_->currentWidget() == split_)
        split_->focusPrefix();
    else
        vlsm_->focusPrefix();
}

void NetworkPlanner::saveResult() {
    if (tabs_->currentWidget() == split_)
        split_->saveResult();
    else
        vlsm_->saveResult();
}

} // namespace pelmora
