/*
 * Builds the program's main window: a fixed design laid out in twips on a client widget inside a
 * scroll area, holding the planner, analysis, converter and info frames, the expand and collapse
 * buttons, the menus and the objects that give those controls their behaviour. The window's size
 * follows the client's width: setOuterWidth sets it, fitToScreen fixes the window to what the
 * screen has room for (the rest scrolls), and centreOnScreen places it; the first show, activation
 * changes and moves redo the fit once the window manager's frame is known. The mask converter,
 * network planner and address plan windows are made on first use and kept. Closing asks about a
 * write under way, closes every other window, and cancels the write only when all of them have
 * gone.
 */
#include "ui/main_window.h"
#include "ui/main_window_names.h"

#include "core/branding.h"
#include "platform/message_box.h"
#include "platform/program_icon.h"
#include "platform/twips.h"
#include "ui/about_box.h"
#include "ui/accessible_names.h"
#include "ui/accessible_roles.h"
#include "ui/address_plan_window.h"
#include "ui/controls.h"
#include "ui/entry_behaviour.h"
#include "ui/link_label.h"
#include "ui/long_write.h"
#include "ui/mask_converter_window.h"
#include "ui/menu_shortcuts_first.h"
#include "ui/network_planner.h"
#include "ui/octet_entry.h"
#include "ui/planner.h"
#include "ui/readable_style.h"
#include "ui/result_export.h"
#include "ui/screen_room.h"
#include "ui/subnet_list_menu.h"
#include "ui/subnet_list_view.h"
#include "ui/texts.h"
#include "ui/version_check.h"
#include "ui/web_page.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

namespace pelmora {

namespace name = main_window_names;

namespace {

// The design's client area; the outer width adds the borders (90 twips).
constexpr int kClientWidth = 12045;
constexpr int kClientHeight = 8325;
constexpr int kBorderWidth = 90;
// Expanded is the client width plus the borders (12045 + 90 = 12135); collapsed leaves a client
// 7260 − 90 = 7170 twips wide, which ends before the right-hand pane at 7320.
constexpr int kExpandedWidth = 12135;
constexpr int kCollapsedWidth = 7260;
// Where the right-hand pane begins, in the client area.
constexpr int kRightPaneLeft = 7320;

// A window-wide shortcut context lets the key work from any control in this window; the default
// empty sequence gives the item no key.
QAction* addMenuAction(QMenu* menu, const char* name, const QString& caption,
                       const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// The web link is returned so setTabOrder can end the tab chain at it.
LinkLabel* buildInfoFrame(QWidget* client, const Services& services) {
    QGroupBox* frame =
        makeFrame(client, name::info::frame,
                  QString::fromUtf8(brand::kNameAndVersion) + QStringLiteral("   制作：") +
                      QString::fromUtf8(brand::kMakerName),
                  7560, 6720, 4335, 1455, false);
    makeLabel(frame, name::info::version, QString::fromUtf8(brand::kVersionText), 240, 360, 3255,
              255);
    makeLabel(frame, name::info::email,
              QStringLiteral("邮箱：") + QString::fromUtf8(brand::kMakerEmail), 240, 720, 3255,
              255);
    auto* web =
        new LinkLabel(QStringLiteral("网站：") + QString::fromUtf8(brand::kWebAddress), frame);
    web->setObjectName(QLatin1String(name::info::web));
    web->setGeometry(twipsRect(240, 1080, 3255, 255));
    // The label is the connection's context, so the connection goes with it; the lambda holds its
    // own copy of services, taken by value.
    QObject::connect(web, &LinkLabel::clicked, web, [web, services] {
        openWebPage(web->window(), services, QUrl(QString::fromUtf8(brand::kWebAddress)));
    });
    return web;
}

} // namespace

MainWindow::MainWindow(const Services& services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
    useReadableStyle();
    setObjectName(QLatin1String(name::window));
    setWindowTitle(QString::fromUtf8(brand::kCaption));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(songFont());

    // It has no parent until setWidget hands it to the scroll area, which then owns it.
    auto* client = new QWidget;
    client->setObjectName(QLatin1String(name::client));
    client_ = client;
    // The design where the screen has room for it; on a smaller or scaled screen (a laptop at
    // 150 %) the window stays on the screen and its inside scrolls.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QLatin1String(name::clientScroll));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(client);
    setCentralWidget(scroll_);

    // The frames come first: the behaviour objects below take their control structs, and
    // buildMenus connects to the planner's save and copy buttons.
    plannerControls_ = buildPlannerFrames(client);
    analysisControls_ = buildAnalysisFrame(client);
    converterControls_ = buildNumberConverterFrame(client);
    webLink_ = buildInfoFrame(client, services_);
    buildWindowControls(client);
    buildMenus();

    entry_ = new EntryBehaviour(this);
    planner_ = new Planner(plannerControls_, *services_.messages, this);
    analysis_ =
        new Analysis(analysisControls_, plannerControls_, *planner_, *services_.messages, this);
    converter_ = new NumberConverter(converterControls_, *entry_, *services_.messages, this);
    resultExport_ = new ResultExport(plannerControls_, services_, this);
    // A finished address entry runs the planner's calculation through this callback.
    installOctetEntry(*entry_, plannerControls_, analysisControls_,
                      [this] { planner_->calculate(); });
    listMenu_ = new SubnetListMenu(plannerControls_.list, services_);
    connect(plannerControls_.note, &QPushButton::clicked, this, &MainWindow::showNote);
    setTabOrder();
    // Naming runs only after every control exists, so none is left unnamed.
    nameControlsByCaptions(this);
    nameNumberConverterBoxes(converterControls_);

    // setOuterWidth then sets the width again: 12135 − 90 = 12045, the same as kClientWidth.
    client->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    setOuterWidth(kExpandedWidth);
    plannerControls_.firstOctet->setFocus();
    connect(qApp, &QApplication::focusChanged, this, &MainWindow::keepFocusInSight);

    // Load.
    converter_->load();
    // The quiet check at start runs only when the services ask for it.
    if (services_.checkVersionAtStart) startQuietVersionCheck(this, services_);
}

// The focus moves while the window's widgets are torn down: a MainWindow no more must not
// hear of it.
MainWindow::~MainWindow() {
    // The connection made in the constructor is removed first, so keepFocusInSight cannot run on a
    // half-destroyed window.
    disconnect(qApp, &QApplication::focusChanged, this, &MainWindow::keepFocusInSight);
}

void MainWindow::buildWindowControls(QWidget* client) {
    auto* line = new QFrame(client);
    line->setObjectName(QLatin1String(name::divider));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    // A one-pixel line at the pane's edge (7320 twips), starting 120 twips above the client's top
    // and 8640 twips tall.
    line->setGeometry(twips(7320), twips(-120), 1, twips(8520 + 120));

    expandButton_ = makeButton(client, name::expand, QStringLiteral("展开→"), 6000, 0, 1095, 375);
    collapseButton_ =
        makeButton(client, name::collapse, QStringLiteral("←折叠"), 7560, 0, 1095, 375);
    connect(expandButton_, &QPushButton::clicked, this, &MainWindow::expand);
    connect(collapseButton_, &QPushButton::clicked, this, &MainWindow::collapse);
    maskConverterOption_ = makeOption(client, name::maskConverter, QStringLiteral("子网掩码转换器"),
                                      10080, 120, 1695, 180);
    // Not auto-exclusive, so the converter's closed signal can uncheck it again with
    // setChecked(false).
    maskConverterOption_->setAutoExclusive(false);
    connect(maskConverterOption_, &QRadioButton::clicked, this, &MainWindow::showMaskConverter);
    // It opens a window rather than choosing anything: a button, to a screen reader.
    setAccessibleRole(maskConverterOption_, AccessibleRole::Button);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件"));
    file->setObjectName(QLatin1String(name::menu::file));
    QAction* save = addMenuAction(file, name::menu::save, QStringLiteral("保存结果"),
                                  QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* saveAs = addMenuAction(file, name::menu::saveAs, QStringLiteral("另存为…"),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    QAction* copy = addMenuAction(file, name::menu::copy, QStringLiteral("复制结果"),
                                  QKeySequence(Qt::CTRL | Qt::Key_T));
    QAction* exitAction = addMenuAction(file, name::menu::exit, QStringLiteral("退出"),
                                        QKeySequence(Qt::CTRL | Qt::Key_E));
    // Save and copy click the planner's own buttons, so the menu and the buttons run the same
    // handlers.
    connect(save, &QAction::triggered, plannerControls_.save, &QPushButton::click);
    connect(saveAs, &QAction::triggered, this, [this] { resultExport_->saveAs(); });
    connect(copy, &QAction::triggered, plannerControls_.copy, &QPushButton::click);
    // 退出 closes the window, so it goes through closeEvent and its questions like any other close.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    // Registered with the long-write code so its key also works inside the progress window.
    setQuitAction(exitAction);

    QMenu* view = menuBar()->addMenu(QStringLiteral("视图"));
    view->setObjectName(QLatin1String(name::menu::view));
    connect(addMenuAction(view, name::menu::expand, QStringLiteral("展开"),
                          QKeySequence(Qt::CTRL | Qt::Key_R)),
            &QAction::triggered, this, &MainWindow::expand);
    connect(addMenuAction(view, name::menu::collapse, QStringLiteral("折叠"),
                          QKeySequence(Qt::CTRL | Qt::Key_Q)),
            &QAction::triggered, this, &MainWindow::collapse);
    connect(addMenuAction(view, name::menu::networkPlanner, QStringLiteral("网络规划器…"),
                          QKeySequence(Qt::CTRL | Qt::Key_L)),
            &QAction::triggered, this, &MainWindow::showNetworkPlanner);
    connect(addMenuAction(view, name::menu::addressPlan, QStringLiteral("地址规划…")),
            &QAction::triggered, this, &MainWindow::showAddressPlan);

    QMenu* about = menuBar()->addMenu(QStringLiteral("关于"));
    about->setObjectName(QLatin1String(name::menu::about));
    connect(addMenuAction(about, name::menu::aboutBox, QStringLiteral("关于本程序")),
            &QAction::triggered, this, [this] { showAboutBox(this, services_); });
    connect(addMenuAction(about, name::menu::checkForUpdate, QStringLiteral("检查更新")),
            &QAction::triggered, this, [this] { checkForUpdate(this, services_); });

    // Every menu shortcut works whatever control has the focus.
    menuShortcuts_ = new MenuShortcutsFirst(this, menuBar()->findChildren<QAction*>());
}

void MainWindow::setTabOrder() {
    const auto& p = plannerControls_;
    const auto& a = analysisControls_;
    const auto& n = converterControls_;
    const QList<QWidget*> order{p.firstOctet,   p.secondOctet,
                                p.thirdOctet,   p.fourthOctet,
                                p.count,        p.calculate,
                                p.clear,        p.mask,
                                p.maskHosts,    p.list,
                                p.subnetBits,   p.hostsPerSubnet,
                                p.hostBits,     p.subnetCount,
                                p.note,         p.copy,
                                p.save,         collapseButton_,
                                expandButton_,  a.analyse,
                                a.clear,        a.mask[3],
                                a.mask[2],      a.mask[1],
                                a.mask[0],      a.address[3],
                                a.address[2],   a.address[1],
                                a.address[0],   n.decimalMode,
                                n.binaryMode,   n.decimalResult,
                                n.binaryResult, n.decimalInput,
                                n.binaryInput,  n.clear,
                                n.convert,      maskConverterOption_,
                                webLink_};
    // Each control is linked to the next, so the 39 controls above make 38 links, ending at the
    // web link.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void MainWindow::setOuterWidth(int twipsWidth) {
    // Collapsed, the client area ends before the right-hand pane: it cannot be scrolled into
    // sight, while Tab still reaches its controls.
    client_->setFixedWidth(twips(twipsWidth - kBorderWidth));
    fitToScreen();
    centreOnScreen();
}

void MainWindow::fitToScreen() {
    // The design's height adds the menu bar, which sits above the scroll area.
    const QSize design(client_->width(), client_->height() + menuBar()->sizeHint().height());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The scroll bar's width goes with the design and the room so fittedSize can leave space for
    // it when the inside must scroll.
    setFixedSize(fittedSize(design, roomForWindow(this), scrollBar));
    // The frame margins this fit was made with; refitWhenFramed compares them with the current
    // ones.
    fittedFrame_ = frameMarginsOf(this);
}

void MainWindow::centreOnScreen() {
    // The whole screen and the outer size, frame included; a window larger than the room
    // left by the desktop's panels moves in until its title bar and edges are on the screen.
    const QRect screen =
        (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->geometry();
    // Before the window has a native handle the margins are zero, so the bare size is centred.
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frame = size().grownBy(margins);
    // For example, a 1920 px wide screen and an 820 px wide frame give x = (1920 − 820) / 2 = 550;
    // moveWithinScreen then keeps the result on the screen.
    moveWithinScreen(this, QPoint(screen.x() + (screen.width() - frame.width()) / 2,
                                  screen.y() + (screen.height() - frame.height()) / 2));
}

void MainWindow::keepFocusInSight() {
    QWidget* focus = QApplication::focusWidget();
    // Only controls inside the client scroll; the focus going to a menu or to another window
    // changes nothing.
    if (focus && client_->isAncestorOf(focus)) scroll_->ensureWidgetVisible(focus);
}

void MainWindow::expand() {
    setOuterWidth(kExpandedWidth);
}

void MainWindow::collapse() {
    // The keyboard must not go out of sight with the right-hand pane: its counterpart, the
    // expand button, takes the focus.
    QWidget* focus = focusWidget();
    // The focus control's top-left corner, mapped into the client, decides: at or right of 7320
    // twips it is in the pane about to be hidden.
    const bool inRightPane = focus && client_->isAncestorOf(focus) &&
                             focus->mapTo(client_, QPoint()).x() >= twips(kRightPaneLeft);
    setOuterWidth(kCollapsedWidth);
    // The focus moves only after the resize, and only when it was in the hidden pane.
    if (inRightPane) expandButton_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showNote() {
    services_.messages->inform(this, QString::fromUtf8(text::kNote),
                               QString::fromUtf8(text::kNoteTitle));
}

void MainWindow::showMaskConverter() {
    // The option stays selected while the converter is open, even when clicked again.
    maskConverterOption_->setChecked(true);
    if (!maskConverter_) {
        maskConverter_ = new MaskConverterWindow(services_, this);
        // The option is the connection's context; the window is made once, so this connection is
        // made once.
        connect(maskConverter_, &MaskConverterWindow::closed, maskConverterOption_,
                [this] { maskConverterOption_->setChecked(false); });
    }
    maskConverter_->show();
    maskConverter_->raise();
    maskConverter_->activateWindow();
}

void MainWindow::showNetworkPlanner() {
    if (!networkPlanner_) {
        networkPlanner_ = new NetworkPlanner(services_, this);
        // Both keepers open the plan window, making it when needed, and hand it the split or the
        // VLSM plan.
        networkPlanner_->setKeepers(
            [this](const PrefixSplit& split) { showAddressPlan()->takeSplit(split); },
            [this](const VlsmPlan& plan) { showAddressPlan()->takeVlsm(plan); });
    }
    networkPlanner_->open();
}

AddressPlanWindow* MainWindow::showAddressPlan() {
    // Made once, with this window as its parent, and then reused on every call.
    if (!addressPlan_) addressPlan_ = new AddressPlanWindow(services_, this);
    addressPlan_->show();
    addressPlan_->raise();
    addressPlan_->activateWindow();
    return addressPlan_;
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownBefore_) { // the screen and the frame's size are known only now
        fitToScreen();
        centreOnScreen();
    }
    shownBefore_ = true;
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only activation changes matter here; other changes need no new fit.
    if (event->type() == QEvent::ActivationChange) refitWhenFramed();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    refitWhenFramed();
}

void MainWindow::refitWhenFramed() {
    // The window manager frames the window after it is shown, and moves it as it does: once
    // the real frame is known, the fit made with an allowance for it is made again.
    if (!isVisible() || frameMarginsOf(this) == fittedFrame_) return;
    fitToScreen();
    centreOnScreen();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A file still being written is cancelled only when the user says so, and only once
    // every other window has gone with the main window: one with unsaved work may keep the
    // program open (取消), and the write with it.
    QuitAnswer writes(this, *services_.messages, QString::fromUtf8(text::kQuitWhileWriting));
    // Ignoring the event keeps the window, and the write, going.
    if (!writes.agreed()) return event->ignore();
    // The plan window first: 取消 to its unsaved changes leaves every other window open too.
    if (addressPlan_ && addressPlan_->isVisible() && !addressPlan_->close()) return event->ignore();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && !isWriteProgress(window) && !window->close())
            return event->ignore();
    // Only here, with every other window closed, is the write cancelled.
    writes.cancel();
    QMainWindow::closeEvent(event);
    // closed is emitted only once the close has gone through.
    emit closed();
}

} // namespace pelmora
