#include "planner_frames.h"

#include "controls.h"
#include "subnet_list_view.h"
#include "twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

namespace {

QLineEdit* octetBox(QWidget* frame, const char* name, int left) {
    QLineEdit* box = makeTextBox(frame, name, left, 360, 615, 375);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QLineEdit* resultBox(QWidget* frame, const char* name, int left, int top, int width) {
    QLineEdit* box = makeTextBox(frame, name, left, top, width, 375);
    lockTextBox(box);
    return box;
}

void buildInputFrame(QWidget* client, PlannerControls& c) {
    QGroupBox* frame =
        makeFrame(client, "Frame1", QStringLiteral("输入IP以及子网个数"), 120, 120, 3255, 2655);
    c.Text1 = octetBox(frame, "Text1", 120);
    c.Text2 = octetBox(frame, "Text2", 840);
    c.Text3 = octetBox(frame, "Text3", 1560);
    c.Text4 = octetBox(frame, "Text4", 2280);
    c.Text4->setText(QStringLiteral("0"));
    lockTextBox(c.Text4);
    c.Label9 =
        makeLabel(frame, "Label9", QStringLiteral("要划分的子网数为："), 120, 960, 1695, 255);
    c.Text5 = makeTextBox(frame, "Text5", 120, 1320, 1455, 375);
    c.Label10 = makeLabel(frame, "Label10", QStringLiteral("←请输入！"), 1680, 1440, 975, 255);
    c.Label10->hide();
    c.Command2 = makeButton(frame, "Command2", QStringLiteral("清空"), 120, 1920, 1095, 375);
    c.Command1 = makeButton(frame, "Command1", QStringLiteral("计算"), 1680, 1920, 1215, 375);
}

void buildMaskFrame(QWidget* client, PlannerControls& c) {
    QGroupBox* frame =
        makeFrame(client, "Frame2", QStringLiteral("划分后的子网掩码"), 3600, 480, 3495, 2295);
    // "192.168.1.0" "是" "C" "类IP地址" read as one sentence.
    c.Label2 = makeLabel(frame, "Label2", {}, 240, 420, 1575, 255);
    c.Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.Label3 = makeLabel(frame, "Label3", QStringLiteral("是"), 1815, 420, 255, 255);
    c.Label7 = makeLabel(frame, "Label7", {}, 2070, 420, 195, 255);
    c.Label7->setAlignment(Qt::AlignCenter);
    c.Label5 = makeLabel(frame, "Label5", QStringLiteral("类IP地址"), 2265, 420, 1095, 255);
    c.Label6 =
        makeLabel(frame, "Label6", QStringLiteral("划分后的子网掩码为："), 240, 900, 2535, 255);
    c.Text6 = resultBox(frame, "Text6", 240, 1200, 3015);
    c.Label4 =
        makeLabel(frame, "Label4", QStringLiteral("每网段最多主机数为："), 240, 1800, 1935, 255);
    c.Text7 = resultBox(frame, "Text7", 2160, 1740, 1095);
}

void buildListFrame(QWidget* client, PlannerControls& c) {
    QGroupBox* frame =
        makeFrame(client, "Frame4", QStringLiteral("以下是所有子网"), 120, 3000, 6975, 5175);
    c.Text12 = new SubnetListView(frame);
    c.Text12->setObjectName(QStringLiteral("Text12"));
    c.Text12->setGeometry(twipsRect(240, 360, 3135, 4035));
    c.Command4 = makeButton(frame, "Command4", QStringLiteral("复制结果"), 360, 4560, 1095, 375);
    c.Command5 = makeButton(frame, "Command5", QStringLiteral("保存结果"), 1800, 4560, 975, 375);

    c.Label22 = makeLabel(frame, "Label22", QStringLiteral("您要划分"), 3600, 480, 855, 255);
    c.Label23 = makeLabel(frame, "Label23", {}, 4455, 480, 1455, 255);
    c.Label23->setAlignment(Qt::AlignCenter);
    c.Label24 = makeLabel(frame, "Label24", QStringLiteral("个子网"), 5910, 480, 735, 255);

    c.Label11 = makeLabel(frame, "Label11", QStringLiteral("子网位数为 ："), 3600, 1080, 1575, 255);
    c.Text8 = resultBox(frame, "Text8", 5160, 1020, 975);
    c.Label13 = makeLabel(frame, "Label13", QStringLiteral("主机位数为："), 3600, 1680, 1575, 255);
    c.Text10 = resultBox(frame, "Text10", 5160, 1620, 975);
    c.Label14 =
        makeLabel(frame, "Label14", QStringLiteral("每网段主机最多："), 3600, 2280, 1575, 255);
    c.Text11 = resultBox(frame, "Text11", 5160, 2220, 975);
    c.Label12 =
        makeLabel(frame, "Label12", QStringLiteral("实际划分子网数："), 3600, 2820, 1575, 255);
    c.Text9 = resultBox(frame, "Text9", 5160, 2760, 975);
    c.Command3 = makeButton(frame, "Command3", QStringLiteral("注!"), 6240, 2760, 495, 375);
}

} // namespace

PlannerControls buildPlannerFrames(QWidget* client) {
    PlannerControls c{};
    buildInputFrame(client, c);
    buildMaskFrame(client, c);
    buildListFrame(client, c);
    return c;
}

} // namespace pelmora
