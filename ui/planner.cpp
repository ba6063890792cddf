/*
 * Drives the classful subnet form held in PlannerControls. calculate passes the three octet boxes
 * and the count to planSubnets. A refusal is reported with focus on the box at fault. A plan has
 * its figures shown and its subnets listed, asking first when the plan says so. countChanged
 * reacts to the count as it is typed, and clear empties every box, figure, label and the list.
 */
#include "ui/planner.h"

#include "core/forms/subnet_plan.h"
#include "core/messages.h"
#include "platform/message_box.h"
#include "ui/mask_picture.h"
#include "ui/subnet_list_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}
std::string utf8(const QLineEdit* box) {
    return box->text().toStdString();
}

} // namespace

Planner::Planner(const PlannerControls& controls, MessageBoxes& messages, QWidget* window)
    : QObject(window), controls_(controls), messages_(messages), window_(window) {
    connect(controls_.calculate, &QPushButton::clicked, this, &Planner::calculate);
    connect(controls_.clear, &QPushButton::clicked, this, &Planner::clear);
    connect(controls_.count, &QLineEdit::textChanged, this, &Planner::countChanged);
}

void Planner::calculate() {
    // Cleared first, so a refused input leaves no subnets from an earlier plan on screen.
    controls_.list->clear();
    const PlanOutcome outcome = planSubnets(utf8(controls_.firstOctet), utf8(controls_.secondOctet),
                                            utf8(controls_.thirdOctet), utf8(controls_.count));
    if (const auto* refusal = std::get_if<PlanRefusal>(&outcome)) {
        refuse(*refusal);
    } else if (const auto* plan = std::get_if<SubnetPlan>(&outcome)) {
        showPlan(*plan);
        // showPlan runs before the question, so a declined listing still leaves the figures shown
        // with an empty list.
        if (plan->asksBeforeListing() &&
            !messages_.ask(window_, QString::fromUtf8(msg::kListQuestion.chinese)))
            return;
        controls_.list->setListing(SubnetListing(*plan));
    }
}

void Planner::refuse(const PlanRefusal& refusal) {
    if (refusal.input == PlanInput::Count) {
        // The address and class were written before the count was judged. The earlier plan's
        // figures go too: beside the new address they would contradict it, on screen and in
        // a saved report.
        controls_.address->setText(fromUtf8(refusal.address));
        controls_.classLetter->setText(fromUtf8(refusal.classLetter));
        clearFigures();
    }
    messages_.warn(window_, fromUtf8(refusal.message.chinese),
                   QString::fromUtf8(msg::kErrorTitle.chinese));
    QLineEdit* const octets[] = {controls_.firstOctet, controls_.secondOctet, controls_.thirdOctet};
    switch (refusal.input) {
    case PlanInput::FirstOctet:
        // Only a failed class check on the first octet clears all three octets; other refusals
        // keep the text for correction.
        if (refusal.check == PlanCheck::FirstOctetClass)
            for (QLineEdit* box : octets)
                box->clear();
        controls_.firstOctet->setFocus();
        break;
    case PlanInput::SecondOctet:
        controls_.secondOctet->setFocus();
        break;
    case PlanInput::ThirdOctet:
        controls_.thirdOctet->setFocus();
        break;
    case PlanInput::Count:
        controls_.count->clear();
        controls_.count->setFocus();
        break;
    }
}

void Planner::showPlan(const SubnetPlan& plan) {
    controls_.address->setText(fromUtf8(plan.address));
    controls_.classLetter->setText(fromUtf8(plan.classLetter));
    controls_.mask->setText(fromUtf8(plan.subnetMask));
    // The picture's network bits are 32 minus the class's host bits; for example, 8 class host
    // bits give 24.
    controls_.mask->setToolTip(
        maskPictureHtml(32 - plan.classHostBits, plan.subnetBits, plan.hostBits));
    controls_.maskHosts->setText(QString::number(plan.hostsPerSubnet));
    controls_.subnetBits->setText(QString::number(plan.subnetBits));
    controls_.subnetCount->setText(QString::number(plan.subnetCount));
    controls_.hostBits->setText(QString::number(plan.hostBits));
    controls_.hostsPerSubnet->setText(QString::number(plan.hostsPerSubnet));
    controls_.wanted->setText(fromUtf8(plan.wantedText));
}

void Planner::countChanged(const QString& text) {
    // The hint shows only while the box is empty.
    controls_.countHint->setVisible(text.isEmpty());
    if (text.isEmpty()) controls_.count->setFocus();
    // Exactly "0" is refused as it is typed; other text such as "00" waits for calculate.
    if (text == QLatin1String("0")) {
        messages_.warn(window_, QString::fromUtf8(msg::kCountAboveZero.chinese),
                       QString::fromUtf8(msg::kErrorTitle.chinese));
        controls_.count->clear();
    }
}

void Planner::clearFigures() {
    // The address and class labels are left alone, so refuse can keep those it has just written.
    for (QLineEdit* box : {controls_.mask, controls_.maskHosts, controls_.subnetBits,
                           controls_.subnetCount, controls_.hostBits, controls_.hostsPerSubnet})
        box->clear();
    controls_.mask->setToolTip({});
    controls_.wanted->clear();
}

void Planner::clear() {
    for (QLineEdit* box :
         {controls_.firstOctet, controls_.secondOctet, controls_.thirdOctet, controls_.count})
        box->clear();
    clearFigures();
    controls_.list->clear();
    // Unlike clearFigures, the two labels are emptied too.
    for (QLabel* label : {controls_.address, controls_.classLetter})
        label->clear();
}

} // namespace pelmora
