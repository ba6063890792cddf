#include "planner.h"

#include "mask_picture.h"
#include "message_box.h"
#include "messages.h"
#include "subnet_list_view.h"
#include "subnet_plan.h"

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
    : QObject(window), c_(controls), messages_(messages), window_(window) {
    connect(c_.Command1, &QPushButton::clicked, this, &Planner::calculate);
    connect(c_.Command2, &QPushButton::clicked, this, &Planner::clear);
    connect(c_.Text5, &QLineEdit::textChanged, this, &Planner::countChanged);
}

void Planner::calculate() {
    c_.Text12->clear();
    const PlanOutcome outcome =
        PlanSubnets(utf8(c_.Text1), utf8(c_.Text2), utf8(c_.Text3), utf8(c_.Text5));
    if (const auto* refusal = std::get_if<PlanRefusal>(&outcome)) {
        refuse(*refusal);
    } else if (const auto* plan = std::get_if<SubnetPlan>(&outcome)) {
        showPlan(*plan);
        if (plan->asksBeforeListing() &&
            !messages_.ask(window_, QString::fromUtf8(msg::kListQuestion)))
            return;
        c_.Text12->setListing(SubnetListing(*plan));
    }
}

void Planner::refuse(const PlanRefusal& refusal) {
    if (refusal.input == PlanInput::Count) {
        // The address and class were written before the count was judged. The earlier plan's
        // figures go too: beside the new address they would contradict it, on screen and in
        // a saved report.
        c_.Label2->setText(fromUtf8(refusal.address));
        c_.Label7->setText(fromUtf8(refusal.classLetter));
        clearFigures();
    }
    messages_.warn(window_, fromUtf8(refusal.message), QString::fromUtf8(msg::kErrorTitle));
    QLineEdit* const octets[] = {c_.Text1, c_.Text2, c_.Text3};
    switch (refusal.input) {
    case PlanInput::FirstOctet:
        if (refusal.step == 5)
            for (QLineEdit* box : octets)
                box->clear();
        c_.Text1->setFocus();
        break;
    case PlanInput::SecondOctet:
        c_.Text2->setFocus();
        break;
    case PlanInput::ThirdOctet:
        c_.Text3->setFocus();
        break;
    case PlanInput::Count:
        c_.Text5->clear();
        c_.Text5->setFocus();
        break;
    }
}

void Planner::showPlan(const SubnetPlan& plan) {
    c_.Label2->setText(fromUtf8(plan.address));
    c_.Label7->setText(fromUtf8(plan.classLetter));
    c_.Text6->setText(fromUtf8(plan.subnetMask));
    c_.Text6->setToolTip(maskPictureHtml(32 - plan.classHostBits, plan.subnetBits, plan.hostBits));
    c_.Text7->setText(QString::number(plan.hostsPerSubnet));
    c_.Text8->setText(QString::number(plan.subnetBits));
    c_.Text9->setText(QString::number(plan.subnetCount));
    c_.Text10->setText(QString::number(plan.hostBits));
    c_.Text11->setText(QString::number(plan.hostsPerSubnet));
    c_.Label23->setText(fromUtf8(plan.wantedText));
}

void Planner::countChanged(const QString& text) {
    c_.Label10->setVisible(text.isEmpty());
    if (text.isEmpty()) c_.Text5->setFocus();
    if (text == QLatin1String("0")) {
        messages_.warn(window_, QString::fromUtf8(msg::kCountAboveZero),
                       QString::fromUtf8(msg::kErrorTitle));
        c_.Text5->clear();
    }
}

void Planner::clearFigures() {
    for (QLineEdit* box : {c_.Text6, c_.Text7, c_.Text8, c_.Text9, c_.Text10, c_.Text11})
        box->clear();
    c_.Text6->setToolTip({});
    c_.Label23->clear();
}

void Planner::clear() {
    for (QLineEdit* box : {c_.Text1, c_.Text2, c_.Text3, c_.Text5})
        box->clear();
    clearFigures();
    c_.Text12->clear();
    for (QLabel* label : {c_.Label2, c_.Label7})
        label->clear();
}

} // namespace pelmora
