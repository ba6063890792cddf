#include "ui/split_tab.h"

#include "core/messages.h"
#include "core/planner_texts.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "ui/controls.h"
#include "ui/line_list_view.h"
#include "ui/split_lines.h"
#include "ui/subnet_list_menu.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

namespace {

QLineEdit* inputBox(QWidget* parent, const char* name, const QString& placeholder) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setPlaceholderText(placeholder);
    return box;
}

QLineEdit* figureBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    lockTextBox(box);
    return box;
}

QString countQText(U128 count) {
    return QString::fromStdString(countToDecimal(count));
}

QString figureCaption(const char* caption) {
    return QString::fromUtf8(caption) + QStringLiteral("：");
}

const char* const kListCaption = "所有子网（右键可复制、导出、查找）：";
const char* const kCutListCaption = "前 %1 个子网（右键可复制、导出、查找）：";

} // namespace

SplitTab::SplitTab(const Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    network_ = inputBox(this, "splitNetwork", QStringLiteral("10.20.0.0/16 或 2001:db8:ab00::/40"));
    count_ = inputBox(this, "splitCount", QStringLiteral("如 300"));
    auto* run = new QPushButton(QStringLiteral("计算"), this);
    run->setObjectName(QStringLiteral("splitRun"));

    length_ = figureBox(this, "splitLength");
    mask_ = figureBox(this, "splitMask");
    addresses_ = figureBox(this, "splitAddresses");
    hosts_ = figureBox(this, "splitHosts");
    made_ = figureBox(this, "splitMade");

    list_ = new LineListView(this);
    list_->setObjectName(QStringLiteral("splitList"));
    new SubnetListMenu(list_, services_);

    auto* input = new QGridLayout;
    input->addWidget(new QLabel(QStringLiteral("网络前缀："), this), 0, 0);
    input->addWidget(network_, 0, 1);
    input->addWidget(new QLabel(QStringLiteral("子网数："), this), 0, 2);
    input->addWidget(count_, 0, 3);
    input->addWidget(run, 0, 4);
    input->setColumnStretch(1, 3);
    input->setColumnStretch(3, 1);

    auto* figures = new QFormLayout;
    figures->addRow(figureCaption(split_caption::kNewLength), length_);
    figures->addRow(figureCaption(split_caption::kMask), mask_);
    figures->addRow(figureCaption(split_caption::kAddresses), addresses_);
    figures->addRow(figureCaption(split_caption::kHosts), hosts_);
    figures->addRow(figureCaption(split_caption::kCount), made_);

    auto* listColumn = new QVBoxLayout;
    listCaption_ = new QLabel(QString::fromUtf8(kListCaption), this);
    listCaption_->setObjectName(QStringLiteral("splitListCaption"));
    listColumn->addWidget(listCaption_);
    listColumn->addWidget(list_, 1);

    auto* results = new QHBoxLayout;
    results->addLayout(figures);
    results->addLayout(listColumn, 1);
    figures->setAlignment(Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(input);
    layout->addLayout(results, 1);

    connect(run, &QPushButton::clicked, this, &SplitTab::calculate);
    connect(network_, &QLineEdit::returnPressed, this, &SplitTab::calculate);
    connect(count_, &QLineEdit::returnPressed, this, &SplitTab::calculate);
}

void SplitTab::calculate() {
    const auto prefix = parseIpPrefix(network_->text().toStdString());
    if (const auto* refusal = std::get_if<PrefixRefusal>(&prefix))
        return refuse(refusal->message, network_);
    const auto split = splitPrefix(std::get<IpPrefix>(prefix), count_->text().toStdString());
    if (const auto* refusal = std::get_if<SplitRefusal>(&split))
        return refuse(refusal->message, count_);
    showSplit(std::get<PrefixSplit>(split));
}

void SplitTab::showSplit(const PrefixSplit& split) {
    const bool v4 = split.family() == IpFamily::V4;
    length_->setText(QStringLiteral("/%1").arg(split.newLength()));
    mask_->setText(v4 ? QString::fromStdString(formatAddress(IpFamily::V4, split.ipv4Mask()))
                      : QString());
    addresses_->setText(countQText(split.addressesPerSubnet()));
    hosts_->setText(v4 ? countQText(split.usableHostsPerSubnet()) : QString());
    made_->setText(countQText(split.subnetCount()));
    auto lines = std::make_shared<SplitLines>(split);
    // Only the splits of ::/0 and its like into the longest prefixes make more lines.
    const bool cut = split.subnetCount().isZero() || split.subnetCount() > lines->lineCount();
    listCaption_->setText(cut ? QString::fromUtf8(kCutListCaption).arg(lines->lineCount())
                              : QString::fromUtf8(kListCaption));
    list_->setSource(std::move(lines));
}

// A refused split empties the earlier one: its figures beside the refusal would look current.
void SplitTab::refuse(const std::string& message, QLineEdit* atFault) {
    for (QLineEdit* figure : {length_, mask_, addresses_, hosts_, made_})
        figure->clear();
    list_->clear();
    listCaption_->setText(QString::fromUtf8(kListCaption));
    services_.messages->warn(window(), QString::fromStdString(message),
                             QString::fromUtf8(msg::kErrorTitle));
    atFault->setFocus();
    atFault->selectAll();
}

} // namespace pelmora
