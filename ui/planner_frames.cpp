/*
 * Builds the planner's three group boxes on the client widget and returns a PlannerControls
 * holding a pointer to every label, box and button it makes. Each control gets a fixed geometry,
 * in the units the control helpers take, and an object name from main_window_names::planner. The
 * frames are built in order: input, then mask, then list. Widgets made later follow earlier ones
 * in Qt's default tab order.
 */
#include "ui/planner_frames.h"

#include "platform/twips.h"
#include "ui/controls.h"
#include "ui/main_window_names.h"
#include "ui/subnet_list_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

namespace {

namespace name = main_window_names::planner;

// All four octet boxes share one row and one size and differ only in left, each 720 further right
// (120, 840, 1560, 2280), with centred text.
QLineEdit* octetBox(QWidget* frame, const char* name, int left) {
    QLineEdit* box = makeTextBox(frame, name, left, 360, 615, 375);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A box that displays a figure is made like any text box, then passed to lockTextBox as the fourth
// octet is.
QLineEdit* resultBox(QWidget* frame, const char* name, int left, int top, int width) {
    QLineEdit* box = makeTextBox(frame, name, left, top, width, 375);
    lockTextBox(box);
    return box;
}

void buildInputFrame(QWidget* client, PlannerControls& c) {
    QGroupBox* frame = makeFrame(client, name::inputFrame, QStringLiteral("输入IP以及子网个数"),
                                 120, 120, 3255, 2655);
    c.firstOctet = octetBox(frame, name::firstOctet, 120);
    c.secondOctet = octetBox(frame, name::secondOctet, 840);
    c.thirdOctet = octetBox(frame, name::thirdOctet, 1560);
    c.fourthOctet = octetBox(frame, name::fourthOctet, 2280);
    c.fourthOctet->setText(QStringLiteral("0"));
    lockTextBox(c.fourthOctet);
    c.countCaption = makeLabel(frame, name::countCaption, QStringLiteral("要划分的子网数为："), 120,
                               960, 1695, 255);
    c.count = makeTextBox(frame, name::count, 120, 1320, 1455, 375);
    c.countHint =
        makeLabel(frame, name::countHint, QStringLiteral("←请输入！"), 1680, 1440, 975, 255);
    // The hint label exists from the start but stays hidden until something shows it.
    c.countHint->hide();
    c.clear = makeButton(frame, name::clear, QStringLiteral("清空"), 120, 1920, 1095, 375);
    c.calculate = makeButton(frame, name::calculate, QStringLiteral("计算"), 1680, 1920, 1215, 375);
}

void buildMaskFrame(QWidget* client, PlannerControls& c) {
    QGroupBox* frame = makeFrame(client, name::maskFrame, QStringLiteral("划分后的子网掩码"), 3600,
                                 480, 3495, 2295);
    // "192.168.1.0" "是" "C" "类IP地址" read as one sentence.
    c.address = makeLabel(frame, name::address, {}, 240, 420, 1575, 255);
    // The four labels abut. The address ends at 240 + 1575 = 1815, where 是 starts, and 是 ends at
    // 2070, where the centred letter starts, ending at 2265 with the suffix. Right alignment keeps
    // any address against 是.
    c.address->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.addressIs = makeLabel(frame, name::addressIs, QStringLiteral("是"), 1815, 420, 255, 255);
    c.classLetter = makeLabel(frame, name::classLetter, {}, 2070, 420, 195, 255);
    c.classLetter->setAlignment(Qt::AlignCenter);
    c.classSuffix =
        makeLabel(frame, name::classSuffix, QStringLiteral("类IP地址"), 2265, 420, 1095, 255);
    c.maskCaption = makeLabel(frame, name::maskCaption, QStringLiteral("划分后的子网掩码为："), 240,
                              900, 2535, 255);
    c.mask = resultBox(frame, name::mask, 240, 1200, 3015);
    c.maskHostsCaption = makeLabel(frame, name::maskHostsCaption,
                                   QStringLiteral("每网段最多主机数为："), 240, 1800, 1935, 255);
    // Boxes are 375 high and labels 255, so each box sits 60 above its caption to share its
    // middle: 1740 + 187.5 = 1800 + 127.5. The list frame's figures keep the same offset.
    c.maskHosts = resultBox(frame, name::maskHosts, 2160, 1740, 1095);
}

void buildListFrame(QWidget* client, PlannerControls& c) {
    QGroupBox* frame =
        makeFrame(client, name::listFrame, QStringLiteral("以下是所有子网"), 120, 3000, 6975, 5175);
    // The list view is made directly rather than by a helper, so it gets its object name and
    // geometry by hand; its frame owns it.
    c.list = new SubnetListView(frame);
    c.list->setObjectName(QLatin1String(name::list));
    c.list->setGeometry(twipsRect(240, 360, 3135, 4035));
    c.copy = makeButton(frame, name::copy, QStringLiteral("复制结果"), 360, 4560, 1095, 375);
    c.save = makeButton(frame, name::save, QStringLiteral("保存结果"), 1800, 4560, 975, 375);

    c.wantedCaption =
        makeLabel(frame, name::wantedCaption, QStringLiteral("您要划分"), 3600, 480, 855, 255);
    // 您要划分, the wanted count and 个子网 abut as one phrase: 3600 + 855 = 4455 and 4455 + 1455 = 5910.
    c.wanted = makeLabel(frame, name::wanted, {}, 4455, 480, 1455, 255);
    c.wanted->setAlignment(Qt::AlignCenter);
    c.wantedUnit =
        makeLabel(frame, name::wantedUnit, QStringLiteral("个子网"), 5910, 480, 735, 255);

    c.subnetBitsCaption = makeLabel(frame, name::subnetBitsCaption, QStringLiteral("子网位数为 ："),
                                    3600, 1080, 1575, 255);
    c.subnetBits = resultBox(frame, name::subnetBits, 5160, 1020, 975);
    c.hostBitsCaption = makeLabel(frame, name::hostBitsCaption, QStringLiteral("主机位数为："),
                                  3600, 1680, 1575, 255);
    c.hostBits = resultBox(frame, name::hostBits, 5160, 1620, 975);
    c.hostsPerSubnetCaption = makeLabel(frame, name::hostsPerSubnetCaption,
                                        QStringLiteral("每网段主机最多："), 3600, 2280, 1575, 255);
    c.hostsPerSubnet = resultBox(frame, name::hostsPerSubnet, 5160, 2220, 975);
    c.subnetCountCaption = makeLabel(frame, name::subnetCountCaption,
                                     QStringLiteral("实际划分子网数："), 3600, 2820, 1575, 255);
    c.subnetCount = resultBox(frame, name::subnetCount, 5160, 2760, 975);
    c.note = makeButton(frame, name::note, QStringLiteral("注!"), 6240, 2760, 495, 375);
}

} // namespace

PlannerControls buildPlannerFrames(QWidget* client) {
    // Value-initialised, so every pointer is null until its builder sets it; the widgets belong to
    // their frames.
    PlannerControls c{};
    buildInputFrame(client, c);
    buildMaskFrame(client, c);
    buildListFrame(client, c);
    return c;
}

} // namespace pelmora
