#include "analysis.h"

#include "controls.h"
#include "message_box.h"
#include "messages.h"
#include "planner.h"
#include "subnet_analysis.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

AnalysisControls buildAnalysisFrame(QWidget* client) {
    AnalysisControls c{};
    QGroupBox* frame =
        makeFrame(client, "Frame8", QStringLiteral("分析已被划分子网的IP"), 7560, 600, 4335, 3495);
    for (auto* label : {makeLabel(frame, "Label20", QStringLiteral("提示："), 240, 360, 615, 255),
                        makeLabel(frame, "Label19", QStringLiteral("输入IP以及子网掩码，点击计算"),
                                  840, 360, 2775, 255),
                        makeLabel(frame, "Label21", QStringLiteral("划分的子网信息将被显示在左侧"),
                                  840, 600, 2655, 255)})
        setTextColour(label, kDarkRed);

    QGroupBox* entry = makeFrame(frame, "Frame5", QStringLiteral("请输入已划分子网的IP以及掩码"),
                                 120, 960, 3975, 2415, false);
    QGroupBox* ip = makeFrame(entry, "Frame6", QStringLiteral("IP"), 120, 240, 3615, 735, false);
    QGroupBox* mask =
        makeFrame(entry, "Frame7", QStringLiteral("掩码"), 120, 1080, 3615, 735, false);
    static const char* const addressNames[] = {"Text13", "Text14", "Text15", "Text16"};
    static const char* const maskNames[] = {"Text17", "Text18", "Text19", "Text20"};
    const int lefts[] = {360, 1080, 1800, 2520};
    for (std::size_t i = 0; i < 4; ++i) {
        c.address[i] = makeTextBox(ip, addressNames[i], lefts[i], 240, 615, 375);
        c.mask[i] = makeTextBox(mask, maskNames[i], lefts[i], 240, 615, 375);
    }
    c.Command7 = makeButton(entry, "Command7", QStringLiteral("清空"), 720, 1920, 975, 375);
    c.Command8 = makeButton(entry, "Command8", QStringLiteral("计算"), 2160, 1920, 975, 375);
    return c;
}

Analysis::Analysis(const AnalysisControls& controls, const PlannerControls& planner,
                   Planner& plannerHandlers, MessageBoxes& messages, QWidget* window)
    : QObject(window), c_(controls), Text1_(planner.Text1), Text2_(planner.Text2),
      Text3_(planner.Text3), Text5_(planner.Text5), planner_(plannerHandlers), messages_(messages),
      window_(window) {
    connect(c_.Command8, &QPushButton::clicked, this, &Analysis::analyse);
    connect(c_.Command7, &QPushButton::clicked, this, &Analysis::clearAll);
}

void Analysis::analyse() {
    c_.address[3]->setText(QStringLiteral("0"));
    std::array<std::string, 8> texts;
    AnalysisBoxes boxes;
    for (std::size_t i = 0; i < 8; ++i) {
        texts[i] = (i < 4 ? c_.address[i] : c_.mask[i - 4])->text().toStdString();
        boxes[i] = texts[i];
    }
    const auto outcome = AnalyseSubnettedAddress(boxes);
    if (const auto* refusal = std::get_if<AnalysisRefusal>(&outcome)) {
        messages_.warn(window_, QString::fromStdString(refusal->message),
                       QString::fromUtf8(msg::kErrorTitle));
        if (refusal->step == 3)
            for (QLineEdit* box : c_.address)
                box->clear();
        if (refusal->box >= 0) c_.address[static_cast<std::size_t>(refusal->box)]->setFocus();
        return;
    }
    Text1_->setText(c_.address[0]->text());
    Text2_->setText(c_.address[1]->text());
    Text3_->setText(c_.address[2]->text());
    Text5_->setText(QString::fromStdString(std::get<AnalysisCount>(outcome).wantedCount));
    planner_.calculate();
}

void Analysis::clearAll() {
    for (QLineEdit* box : c_.address)
        box->clear();
    for (QLineEdit* box : c_.mask)
        box->clear();
    planner_.clear();
}

} // namespace pelmora
