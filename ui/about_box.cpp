#include "ui/about_box.h"
#include "ui/about_box_names.h"

#include "core/branding.h"
#include "platform/program_icon.h"
#include "platform/twips.h"
#include "ui/controls.h"
#include "ui/link_label.h"
#include "ui/version_check.h"
#include "ui/web_page.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX // std::min and std::max above, not the macros
#endif
#include <windows.h>
#endif

namespace pelmora {

namespace name = about_box_names;

namespace {

const char* const kDescription = "本软件可以自动划分主类IP子网，并输出划分后的子网掩码、子网位数、"
                                 "最多子网数、主机位数、最多主机数"
                                 "以及所有的子网列表，并可将结果保存到文本文件。";

// One stroke of the etched rule; both strokes share the name, told apart by "index".
void addRuleStroke(QWidget* parent, int index, const QColor& colour, int x1, int x2, int y,
                   int thickness) {
    auto* stroke = new QWidget(parent);
    stroke->setObjectName(QLatin1String(name::rule));
    stroke->setProperty("index", index);
    stroke->setGeometry(twips(x1), twips(y), twips(x2) - twips(x1) + 1, thickness);
    stroke->setAutoFillBackground(true);
    QPalette palette = stroke->palette();
    palette.setColor(QPalette::Window, colour);
    stroke->setPalette(palette);
}

// A text drawn in a taller or wider font than the design's may take more room, up to limit
// (the right or bottom edge, in twips): cut-off text helps nobody.
void growToFitWidth(QLabel* label, int limit) {
    const int room = twips(limit) - label->x();
    label->resize(std::max(label->width(), std::min(label->sizeHint().width(), room)),
                  label->height());
}
void growToFitHeight(QLabel* label, int limit) {
    const int room = twips(limit) - label->y();
    label->resize(label->width(),
                  std::max(label->height(), std::min(label->heightForWidth(label->width()), room)));
}

void setBlack(QLabel* label) {
    setTextColour(label, Qt::black);
}

} // namespace

AboutBox::AboutBox(const Services& services, QWidget* mainWindow)
    : QDialog(mainWindow), services_(services) {
    setObjectName(QLatin1String(name::window));
    setWindowTitle(QStringLiteral("关于"));
    setWindowIcon(programIcon());
    // Owned by the main window, so it gets no taskbar button of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    setFont(songFont());
    setFixedSize(twipsSize(5700, 3705));

    QLabel* picIcon = makeLabel(this, name::icon, QString(), 120, 240, 1980, 1980);
    const QPixmap picture = programPicture();
    picIcon->setPixmap(picture);
    // The box takes the picture's size.
    if (!picture.isNull()) picIcon->resize(picture.size());

    setBlack(makeLabel(this, name::title, QStringLiteral("Pelmora"), 2370, 240, 2085, 240));
    makeLabel(this, name::version, QString::fromUtf8(brand::kVersionText), 2370, 660, 2685, 225);
    QLabel* description =
        makeLabel(this, name::description, QString::fromUtf8(kDescription), 2370, 1125, 3165, 1050);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->setFont(songFont(QFont::Normal, QStringLiteral("NSimSun")));
    setBlack(description);
    growToFitHeight(description, 2325); // down to the etched rule

    addRuleStroke(this, 1, QColor(128, 128, 128), 90, 5654, 2325, 1);
    addRuleStroke(this, 0, Qt::white, 105, 5654, 2340, 2);

    QLabel* email = makeLabel(this, name::email,
                              QStringLiteral("邮箱：") + QString::fromUtf8(brand::kMakerEmail), 240,
                              2640, 2175, 255);
    auto* web =
        new LinkLabel(QStringLiteral("网站：") + QString::fromUtf8(brand::kWebAddress), this);
    web->setObjectName(QLatin1String(name::web));
    web->setGeometry(twipsRect(240, 3000, 2535, 255));
    // Beside the buttons, both addresses may run up to them.
    growToFitWidth(email, 3120 - 60);
    growToFitWidth(web, 3120 - 60);
    connect(web, &LinkLabel::clicked, this,
            [this] { openWebPage(this, services_, QUrl(QString::fromUtf8(brand::kWebAddress))); });
    setBlack(makeLabel(
        this, name::disclaimer,
        QStringLiteral("版权所有 © %1，保留一切权利。").arg(QString::fromUtf8(brand::kMakerName)),
        240, 3360, 3870, 225));

    checkButton_ =
        makeButton(this, name::checkForUpdate, QStringLiteral("检查更新"), 3120, 2640, 975, 495);
    QPushButton* ok = makeButton(this, name::ok, QStringLiteral("确定"), 4320, 2640, 1095, 495);
    connect(checkButton_, &QPushButton::clicked, this, &AboutBox::checkForUpdate);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(ok, checkButton_);
    ok->setFocus();
}

void AboutBox::checkForUpdate() {
    // One check at a time: the button waits for the answer, and so does the menu.
    if (!checkButton_->isEnabled()) return;
    checkButton_->setEnabled(false);
    checkVersion(this, CheckForm::Reporting, services_, [this] { checkButton_->setEnabled(true); });
}

#ifdef Q_OS_WIN
// The box stays where it opened: neither its caption nor its system menu moves it.
bool AboutBox::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const MSG* msg = static_cast<const MSG*>(message);
    const bool drag = msg->message == WM_NCLBUTTONDOWN && msg->wParam == HTCAPTION;
    const bool move = msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == SC_MOVE;
    if (drag || move) {
        if (drag) activateWindow();
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}
#endif

AboutBox* aboutBoxOf(QWidget* mainWindow, const Services& services) {
    auto* box = mainWindow->findChild<AboutBox*>(QString(), Qt::FindDirectChildrenOnly);
    return box ? box : new AboutBox(services, mainWindow);
}

void showAboutBox(QWidget* mainWindow, const Services& services) {
    AboutBox* box = aboutBoxOf(mainWindow, services);
    if (box->isVisible()) {
        box->raise();
        box->activateWindow();
    }
    box->show();
}

void checkForUpdate(QWidget* mainWindow, const Services& services) {
    aboutBoxOf(mainWindow, services)->checkForUpdate();
}

} // namespace pelmora
