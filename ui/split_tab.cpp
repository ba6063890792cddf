/*
 * Splits a prefix typed in one box by a count or length typed in another, and shows the figures
 * and every subnet. calculate parses both boxes. A refusal empties the result and returns focus to
 * the box at fault; a success goes to showSplit. showSplit fills the five figure boxes, gives the
 * list a SplitLines of its own and keeps a copy of the split for keepAsPlan. Editing either box
 * afterwards fades the shown result as stale until the next calculation, and saveResult and
 * keepAsPlan refuse a result that is missing or stale.
 */
#include "ui/split_tab.h"

#include "core/decimal_text.h"
#include "core/messages.h"
#include "core/planner_texts.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "ui/caption_label.h"
#include "ui/figure_box.h"
#include "ui/line_list_view.h"
#include "ui/network_planner_names.h"
#include "ui/split_lines.h"
#include "ui/stale_marking.h"
#include "ui/subnet_list_menu.h"
#include "ui/texts.h"
#include "ui/window_accessibility.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

namespace name = network_planner_names::split;

namespace {

// Indices into figures_ and kFigureNames, in the order the form rows are built. kFigures counts
// them and sizes the table.
enum Figure { NewLength, Mask, Addresses, Hosts, Made, kFigures };

struct FigureName {
    const char* objectName;
    const char* caption;
};
// One entry per Figure, in enum order. showSplit reads captions by the same index it uses for
// figures_, so the two orders must stay matched.
constexpr FigureName kFigureNames[kFigures] = {{name::newLength, split_caption::kNewLength},
                                               {name::mask, split_caption::kMask},
                                               {name::addresses, split_caption::kAddresses},
                                               {name::hosts, split_caption::kHosts},
                                               {name::made, split_caption::kCount}};

QLineEdit* inputBox(QWidget* parent, const char* objectName, const QString& placeholder) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setPlaceholderText(placeholder);
    return box;
}

QString groupedCount(const std::string& digits) {
    return QString::fromStdString(groupedDigits(digits));
}

const char* const kListCaption = "所有子网（右键可复制、导出、查找）：";
// %1 takes the number of listed lines, used when the split makes more subnets than the list can
// hold.
const char* const kCutListCaption = "前 %1 个子网（右键可复制、导出、查找）：";

} // namespace

SplitTab::SplitTab(const Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    network_ = inputBox(this, name::network, QStringLiteral("10.20.0.0/16 或 2001:db8:ab00::/40"));
    count_ = inputBox(this, name::count, QStringLiteral("如 300 或 /26"));
    auto* run = new QPushButton(QStringLiteral("计算"), this);
    run->setObjectName(QLatin1String(name::run));
    auto* keep = new QPushButton(QString::fromUtf8(text::kKeepAsPlan), this);
    keep->setObjectName(QLatin1String(name::keep));

    auto* figures = new QFormLayout;
    figures->setAlignment(Qt::AlignTop);
    // Boxes are pushed in table order, so figures_[NewLength] through figures_[Made] line up with
    // the enum.
    for (const FigureName& figure : kFigureNames) {
        auto* box = new FigureBox(this);
        box->setObjectName(QLatin1String(figure.objectName));
        figures->addRow(captionFor(box, QString::fromUtf8(figure.caption)), box);
        figures_.push_back(box);
    }

    list_ = new LineListView(this);
    list_->setObjectName(QLatin1String(name::list));
    // The menu is parented to the list (see its constructor), so it is deleted with the list.
    listMenu_ = new SubnetListMenu(list_, services_);

    auto* input = new QGridLayout;
    input->addWidget(captionFor(network_, QStringLiteral("网络前缀")), 0, 0);
    input->addWidget(network_, 0, 1);
    input->addWidget(captionFor(count_, QStringLiteral("子网个数")), 0, 2);
    input->addWidget(count_, 0, 3);
    input->addWidget(run, 0, 4);
    input->addWidget(keep, 0, 5);
    // The prefix box takes three parts of the spare width and the count box one; the labels and
    // buttons keep their natural width.
    input->setColumnStretch(1, 3);
    input->setColumnStretch(3, 1);

    auto* listColumn = new QVBoxLayout;
    listCaption_ = new QLabel(QString::fromUtf8(kListCaption), this);
    listCaption_->setObjectName(QLatin1String(name::listCaption));
    listCaption_->setBuddy(list_);
    list_->setAccessibleName(QStringLiteral("子网列表"));
    listColumn->addWidget(listCaption_);
    listColumn->addWidget(list_, 1);

    auto* results = new QHBoxLayout;
    results->addLayout(figures);
    results->addLayout(listColumn, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(input);
    layout->addLayout(results, 1);

    // Enter in either box runs the same calculation as the button.
    connect(run, &QPushButton::clicked, this, &SplitTab::calculate);
    connect(keep, &QPushButton::clicked, this, &SplitTab::keepAsPlan);
    connect(network_, &QLineEdit::returnPressed, this, &SplitTab::calculate);
    connect(count_, &QLineEdit::returnPressed, this, &SplitTab::calculate);
    // textEdited fires only on the user's own edits, so filling the boxes from code does not mark
    // the result stale.
    connect(network_, &QLineEdit::textEdited, this, &SplitTab::markStale);
    connect(count_, &QLineEdit::textEdited, this, &SplitTab::markStale);
}

SplitTab::~SplitTab() = default;

void SplitTab::focusPrefix() {
    network_->setFocus(Qt::OtherFocusReason);
    network_->selectAll();
}

void SplitTab::calculate() {
    const auto prefix = parseIpPrefix(network_->text().toStdString());
    // The count is parsed only after the prefix has parsed; each refusal returns early and points
    // at its own box.
    if (const auto* refusal = std::get_if<PrefixRefusal>(&prefix))
        return refuse(refusal->message.chinese, network_);
    const auto split = splitPrefix(std::get<IpPrefix>(prefix), count_->text().toStdString());
    if (const auto* refusal = std::get_if<SplitRefusal>(&split))
        return refuse(refusal->message.chinese, count_);
    showSplit(std::get<PrefixSplit>(split));
}

void SplitTab::showSplit(const PrefixSplit& split) {
    // For IPv6 the mask and host figures are set empty. They then stay out of the spoken summary
    // below, which skips empty figures.
    const bool v4 = split.family() == IpFamily::V4;
    figures_[NewLength]->setFigure(QStringLiteral("/%1").arg(split.newLength()));
    figures_[Mask]->setFigure(
        v4 ? QString::fromStdString(formatAddress(IpFamily::V4, split.ipv4Mask())) : QString());
    figures_[Addresses]->setFigure(groupedCount(countToDecimal(split.addressesPerSubnet())));
    figures_[Hosts]->setFigure(v4 ? groupedCount(toDecimal(split.usableHostsPerSubnet()))
                                  : QString());
    figures_[Made]->setFigure(groupedCount(countToDecimal(split.subnetCount())));
    // Shared, because the list and any CSV export still running hold the same lines.
    auto lines = std::make_shared<SplitLines>(split);
    // Only the splits of ::/0 and its like into the longest prefixes make more lines.
    const bool cut = split.subnetCount().isZero() || split.subnetCount() > lines->lineCount();
    listCaption_->setText(cut ? QString::fromUtf8(kCutListCaption).arg(lines->lineCount())
                              : QString::fromUtf8(kListCaption));
    list_->setSource(std::move(lines));
    // A copy of its own for keepAsPlan, kept apart from the lines the list holds.
    split_ = std::make_unique<PrefixSplit>(split);
    // Lifts any fading left from an earlier, stale result.
    setStale(false);

    // Builds "caption：figure" pairs joined by an ideographic space, then announces them through
    // the list caption.
    QStringList said;
    for (int figure = 0; figure < kFigures; ++figure)
        if (!figures_[figure]->figure().isEmpty())
            said << QString::fromUtf8(kFigureNames[figure].caption) + QStringLiteral("：") +
                        figures_[figure]->figure();
    announce(listCaption_, said.join(QStringLiteral("　")));
}

void SplitTab::clearResult() {
    for (FigureBox* figure : figures_)
        figure->clearFigure();
    list_->clear();
    split_.reset();
    // The caption may say "first N" or "stale"; an empty result goes back to the plain one.
    listCaption_->setText(QString::fromUtf8(kListCaption));
    setStale(false);
}

// stale_ is what saveResult and keepAsPlan check; the fading is only what the user sees.
void SplitTab::setStale(bool stale) {
    stale_ = stale;
    for (FigureBox* figure : figures_)
        showStale(figure, stale);
    showStale(list_, stale);
}

// A result whose prefix or count has changed since: greyed, and the caption says so.
void SplitTab::markStale() {
    // Fires only once per result, and not at all while no result is shown, so typing before the
    // first run or after a refusal changes nothing.
    if (stale_ || list_->isEmpty()) return;
    setStale(true);
    // Replaces the caption until the next showSplit or clearResult sets it again.
    listCaption_->setText(QString::fromUtf8(text::kStaleResult) + QStringLiteral("："));
}

void SplitTab::saveResult() {
    // A result is present when the list has lines.
    if (refuseMissingOrStale(window(), *services_.messages, !list_->isEmpty(), stale_,
                             text::kNothingToSave))
        return;
    listMenu_->exportCsv();
}

void SplitTab::keepAsPlan() {
    // A result is present when a split is kept. With no keeper set, a fresh result is accepted but
    // nothing happens.
    if (refuseMissingOrStale(window(), *services_.messages, split_ != nullptr, stale_,
                             text::kNothingToKeep))
        return;
    if (keep_) keep_(*split_);
}

// A refused split empties the earlier one: its figures beside the refusal would look current.
void SplitTab::refuse(const std::string& message, QLineEdit* atFault) {
    // Emptied first, so the old figures are already gone by the time the warning shows.
    clearResult();
    services_.messages->warn(window(), QString::fromStdString(message),
                             QString::fromUtf8(msg::kErrorTitle.chinese));
    // Focus and selection go to the box at fault, so that typing replaces the refused text.
    atFault->setFocus();
    atFault->selectAll();
}

} // namespace pelmora
