#include "ui/vlsm_tab.h"

#include "core/host_needs.h"
#include "core/messages.h"
#include "core/planner_texts.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "ui/host_needs_table.h"
#include "ui/vlsm_result_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora {

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

VlsmTab::VlsmTab(const Services& services, QWidget* parent) : QWidget(parent), services_(services) {
    network_ = new QLineEdit(this);
    network_->setObjectName(QStringLiteral("vlsmNetwork"));
    network_->setPlaceholderText(QStringLiteral("如 192.168.8.0/22"));
    needs_ = new HostNeedsTable([this] { pasteNeeds(); }, this);
    needs_->setObjectName(QStringLiteral("vlsmNeeds"));
    p2p_ = new QCheckBox(QStringLiteral("点对点链路使用 /31"), this);
    p2p_->setObjectName(QStringLiteral("vlsmP2p"));
    QPushButton* run = makeButton(this, "vlsmRun", QStringLiteral("分配"));

    result_ = new VlsmResultModel(this);
    resultView_ = new QTableView(this);
    resultView_->setObjectName(QStringLiteral("vlsmResult"));
    resultView_->setModel(result_);
    resultView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultView_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    resultView_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Tab goes on to the next control, as in a form; the arrow keys move between cells. A
    // table that took Tab would keep the keyboard in it for ever.
    needs_->setTabKeyNavigation(false);
    resultView_->setTabKeyNavigation(false);
    free_ = new QListWidget(this);
    free_->setObjectName(QStringLiteral("vlsmFree"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("vlsmSummary"));

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("网络前缀："), this));
    top->addWidget(network_, 1);
    top->addWidget(p2p_);
    top->addWidget(run);

    auto* needsColumn = new QVBoxLayout;
    needsColumn->addWidget(new QLabel(QStringLiteral("子网及其主机数（可从表格粘贴）："), this));
    needsColumn->addWidget(needs_, 1);
    needsColumn->addWidget(buildNeedsButtons());

    auto* freeColumn = new QVBoxLayout;
    freeColumn->addWidget(new QLabel(QStringLiteral("剩余的空闲地址块："), this));
    freeColumn->addWidget(free_, 1);

    auto* inputs = new QHBoxLayout;
    inputs->addLayout(needsColumn, 3);
    inputs->addLayout(freeColumn, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(inputs, 2);
    layout->addWidget(new QLabel(QStringLiteral("分配结果："), this));
    layout->addWidget(resultView_, 3);
    layout->addWidget(summary_);

    connect(run, &QPushButton::clicked, this, &VlsmTab::allocate);
    connect(network_, &QLineEdit::returnPressed, this, &VlsmTab::allocate);
}

QWidget* VlsmTab::buildNeedsButtons() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const char* name, const QString& caption, auto action) {
        QPushButton* button = makeButton(bar, name, caption);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, needs_, action);
    };
    add("vlsmAddRow", QStringLiteral("添加"), [this] { needs_->addRow(); });
    add("vlsmRemoveRows", QStringLiteral("删除"), [this] { needs_->removeSelectedRows(); });
    add("vlsmRowUp", QStringLiteral("上移"), [this] { needs_->moveCurrentRow(-1); });
    add("vlsmRowDown", QStringLiteral("下移"), [this] { needs_->moveCurrentRow(+1); });
    add("vlsmPaste", QStringLiteral("粘贴"), [this] { pasteNeeds(); });
    layout->addStretch(1);
    return bar;
}

void VlsmTab::pasteNeeds() {
    const auto parsed = parseNeeds(QApplication::clipboard()->text().toStdString());
    if (const auto* refusal = std::get_if<NeedsRefusal>(&parsed))
        return refuse(refusal->message, needs_);
    needs_->appendNeeds(std::get<std::vector<HostNeed>>(parsed));
}

void VlsmTab::allocate() {
    const auto parent = parseIpPrefix(network_->text().toStdString());
    if (const auto* refusal = std::get_if<PrefixRefusal>(&parent))
        return refuseRun(refusal->message, network_);
    const IpPrefix& prefix = std::get<IpPrefix>(parent);
    if (prefix.family != IpFamily::V4) return refuseRun(msg::kVlsmNeedsIpv4, network_);
    const auto read = needs_->readNeeds();
    if (const auto* bad = std::get_if<BadNeedRow>(&read))
        return refuseRun(bad->message, needs_, bad->row);
    const TableNeeds& table = std::get<TableNeeds>(read);
    const auto plan = allocateVlsm(prefix, table.needs, VlsmOptions{p2p_->isChecked()});
    if (const auto* refusal = std::get_if<VlsmRefusal>(&plan))
        return refuseRun(refusal->message, needs_,
                         refusal->unfit.empty() ? -1 : table.rows[refusal->unfit.front()]);
    showPlan(std::get<VlsmPlan>(plan));
}

void VlsmTab::showPlan(const VlsmPlan& plan) {
    result_->setBlocks(plan.blocks);
    free_->clear();
    for (const IpPrefix& block : plan.freeBlocks)
        free_->addItem(QString::fromStdString(formatPrefix(block)));
    summary_->setText(QString::fromStdString(vlsmSummaryText(plan)));
}

// A refused run empties the earlier plan: beside the refusal it would look current.
void VlsmTab::refuseRun(const std::string& message, QWidget* atFault, int row) {
    result_->setBlocks({});
    free_->clear();
    summary_->clear();
    refuse(message, atFault, row);
}

void VlsmTab::refuse(const std::string& message, QWidget* atFault, int row) {
    services_.messages->warn(window(), QString::fromStdString(message),
                             QString::fromUtf8(msg::kErrorTitle));
    atFault->setFocus();
    if (row >= 0) needs_->selectRow(row);
}

} // namespace pelmora
