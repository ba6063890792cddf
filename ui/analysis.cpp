/*
 * Lays out the analysis frame at fixed positions given in twips and wires its two buttons. analyse
 * reads the four address and four mask boxes and has the core check them. On success it copies the
 * first three octets and the wanted count into the planner's controls, then runs the planner's
 * calculation. clearAll empties this frame's boxes and then clears the planner.
 */
#include "ui/analysis.h"

#include "core/forms/subnet_analysis.h"
#include "core/messages.h"
#include "platform/message_box.h"
#include "ui/controls.h"
#include "ui/main_window_names.h"
#include "ui/planner.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

AnalysisControls buildAnalysisFrame(QWidget* client) {
    namespace name = main_window_names::analysis;
    AnalysisControls c{};
    // The four numbers are left, top, width and height in twips, turned into pixel geometry by
    // makeFrame.
    QGroupBox* frame = makeFrame(client, name::frame, QStringLiteral("分析已被划分子网的IP"), 7560,
                                 600, 4335, 3495);
    for (auto* label :
         {makeLabel(frame, name::hintCaption, QStringLiteral("提示："), 240, 360, 615, 255),
          makeLabel(frame, name::hint, QStringLiteral("输入IP以及子网掩码，点击计算"), 840, 360,
                    2775, 255),
          makeLabel(frame, name::hintResult, QStringLiteral("划分的子网信息将被显示在左侧"), 840,
                    600, 2655, 255)})
        setTextColour(label, kDarkRed);

    QGroupBox* entry =
        makeFrame(frame, name::entryFrame, QStringLiteral("请输入已划分子网的IP以及掩码"), 120, 960,
                  3975, 2415, false);
    QGroupBox* ip =
        makeFrame(entry, name::addressFrame, QStringLiteral("IP"), 120, 240, 3615, 735, false);
    QGroupBox* mask =
        makeFrame(entry, name::maskFrame, QStringLiteral("掩码"), 120, 1080, 3615, 735, false);
    // Both rows use the same four left edges, so each mask box sits under its address octet.
    const int lefts[] = {360, 1080, 1800, 2520};
    for (std::size_t i = 0; i < 4; ++i) {
        c.address[i] = makeTextBox(ip, name::address[i], lefts[i], 240, 615, 375);
        c.mask[i] = makeTextBox(mask, name::mask[i], lefts[i], 240, 615, 375);
    }
    c.clear = makeButton(entry, name::clear, QStringLiteral("清空"), 720, 1920, 975, 375);
    c.analyse = makeButton(entry, name::analyse, QStringLiteral("计算"), 2160, 1920, 975, 375);
    return c;
}

Analysis::Analysis(const AnalysisControls& controls, const PlannerControls& plannerControls,
                   Planner& planner, MessageBoxes& messages, QWidget* window)
    : QObject(window), controls_(controls), plannerControls_(plannerControls), planner_(planner),
      messages_(messages), window_(window) {
    connect(controls_.analyse, &QPushButton::clicked, this, &Analysis::analyse);
    connect(controls_.clear, &QPushButton::clicked, this, &Analysis::clearAll);
}

void Analysis::analyse() {
    // The fourth octet is overwritten with 0 before anything is read, so the analysis always sees
    // an address ending in .0.
    controls_.address[3]->setText(QStringLiteral("0"));
    std::array<std::string, 8> texts;
    AnalysisBoxes boxes;
    // Indices 0 to 3 take the address boxes and 4 to 7 the mask boxes, in that order.
    for (std::size_t i = 0; i < 8; ++i) {
        texts[i] = (i < 4 ? controls_.address[i] : controls_.mask[i - 4])->text().toStdString();
        boxes[i] = texts[i];
    }
    const auto outcome = analyseSubnettedAddress(boxes);
    if (const auto* refusal = std::get_if<AnalysisRefusal>(&outcome)) {
        messages_.warn(window_, QString::fromStdString(refusal->message.chinese),
                       QString::fromUtf8(msg::kErrorTitle.chinese));
        if (refusal->check == AnalysisCheck::FirstOctetClass)
            for (QLineEdit* box : controls_.address)
                box->clear();
        // A negative box means the refusal names no address box, so focus stays where it is.
        if (refusal->box >= 0)
            controls_.address[static_cast<std::size_t>(refusal->box)]->setFocus();
        return;
    }
    // Only the first three octets are copied; the planner takes the subnet count from the analysis
    // instead of a fourth octet.
    plannerControls_.firstOctet->setText(controls_.address[0]->text());
    plannerControls_.secondOctet->setText(controls_.address[1]->text());
    plannerControls_.thirdOctet->setText(controls_.address[2]->text());
    plannerControls_.count->setText(
        QString::fromStdString(std::get<AnalysisCount>(outcome).wantedCount));
    planner_.calculate();
}

void Analysis::clearAll() {
    for (QLineEdit* box : controls_.address)
        box->clear();
    for (QLineEdit* box : controls_.mask)
        box->clear();
    planner_.clear();
}

} // namespace pelmora
