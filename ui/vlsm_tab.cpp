/*
 * Builds the VLSM tab and runs it. The user types an IPv4 prefix and fills the needs table;
 * allocate parses both and hands them to allocateVlsm, and showPlan puts the returned plan into
 * the result model, the free-block list and the summary. plan_ holds the plan shown, and stale_
 * whether the inputs changed since. The connected edit signals lead to markStale, while showPlan
 * and clearPlan reset it. Refusals go through refuse, which warns and focuses the control at
 * fault; refuseRun drops the plan first.
 */
#include "ui/vlsm_tab.h"

#include "core/host_needs.h"
#include "core/messages.h"
#include "core/planner_texts.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "ui/caption_label.h"
#include "ui/csv_export.h"
#include "ui/host_needs_table.h"
#include "ui/network_planner_names.h"
#include "ui/result_table_menu.h"
#include "ui/stale_marking.h"
#include "ui/texts.h"
#include "ui/vlsm_result_model.h"
#include "ui/window_accessibility.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace pelmora {

namespace name = network_planner_names::vlsm;

namespace {

// The button is created with a parent, so Qt deletes it with that parent; its object name comes
// from the tab's name table.
QPushButton* makeButton(QWidget* parent, const char* objectName, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

} // namespace

VlsmTab::VlsmTab(const Services& services, QWidget* parent) : QWidget(parent), services_(services) {
    network_ = new QLineEdit(this);
    network_->setObjectName(QLatin1String(name::network));
    network_->setPlaceholderText(QStringLiteral("如 192.168.8.0/22"));
    // The table's own paste goes through pasteNeeds, so it meets the same size, parse and count
    // checks as the 粘贴 button.
    needs_ = new HostNeedsTable([this] { pasteNeeds(); }, this);
    needs_->setObjectName(QLatin1String(name::needs));
    p2p_ = new QCheckBox(QStringLiteral("点对点链路使用 /31"), this);
    p2p_->setObjectName(QLatin1String(name::pointToPoint));
    QPushButton* run = makeButton(this, name::run, QStringLiteral("分配"));
    QPushButton* keep = makeButton(this, name::keep, QString::fromUtf8(text::kKeepAsPlan));

    result_ = new VlsmResultModel(this);
    resultView_ = new QTableView(this);
    resultView_->setObjectName(QLatin1String(name::result));
    resultView_->setModel(result_);
    resultView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultView_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    resultView_->verticalHeader()->hide(); // the 序号 column numbers the rows
    // Rows are the font's line height plus 6 pixels, so a 17-pixel line gives 23-pixel rows.
    resultView_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // The lambda reads plan_ when the menu asks, not now: it gives the CSV of the plan shown at
    // that moment, or of empty text when there is none.
    new ResultTableMenu(
        resultView_, services_, [this] { return csvOfText(plan_ ? vlsmCsv(*plan_) : ""); },
        QString::fromUtf8(text::kVlsmCsvFileName));
    // Tab goes on to the next control, as in a form; the arrow keys move between cells. A
    // table that took Tab would keep the keyboard in it for ever.
    needs_->setTabKeyNavigation(false);
    resultView_->setTabKeyNavigation(false);
    free_ = new QListWidget(this);
    free_->setObjectName(QLatin1String(name::freeBlocks));
    summary_ = new QLabel(this);
    summary_->setObjectName(QLatin1String(name::summary));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* top = new QHBoxLayout;
    top->addWidget(captionFor(network_, QStringLiteral("网络前缀")));
    top->addWidget(network_, 1);
    top->addWidget(p2p_);
    top->addWidget(run);
    top->addWidget(keep);

    auto* needsColumn = new QVBoxLayout;
    QLabel* needsCaption = captionFor(needs_, QStringLiteral("子网及其主机数"));
    // captionFor's text is replaced by a longer one that mentions pasting.
    needsCaption->setText(QStringLiteral("子网及其主机数（可从表格粘贴）："));
    needsColumn->addWidget(needsCaption);
    needsColumn->addWidget(needs_, 1);
    needsColumn->addWidget(buildNeedsButtons());

    auto* freeColumn = new QVBoxLayout;
    freeColumn->addWidget(captionFor(free_, QString::fromUtf8(kFreeBlocksCaption)));
    freeColumn->addWidget(free_, 1);

    // Needs get three parts of the width to the free list's two; below, the inputs get two parts
    // of the height to the result's three.
    auto* inputs = new QHBoxLayout;
    inputs->addLayout(needsColumn, 3);
    inputs->addLayout(freeColumn, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(inputs, 2);
    layout->addWidget(captionFor(resultView_, QStringLiteral("分配结果")));
    layout->addWidget(resultView_, 3);
    layout->addWidget(summary_);

    connect(run, &QPushButton::clicked, this, &VlsmTab::allocate);
    connect(keep, &QPushButton::clicked, this, &VlsmTab::keepAsPlan);
    connect(network_, &QLineEdit::returnPressed, this, &VlsmTab::allocate);
    // textEdited fires only on user edits, not on setText. Any change to the prefix, the /31
    // choice or the needs model marks a shown plan stale.
    connect(network_, &QLineEdit::textEdited, this, &VlsmTab::markStale);
    connect(p2p_, &QCheckBox::toggled, this, &VlsmTab::markStale);
    QAbstractItemModel* needsModel = needs_->model();
    connect(needsModel, &QAbstractItemModel::dataChanged, this, &VlsmTab::markStale);
    connect(needsModel, &QAbstractItemModel::rowsInserted, this, &VlsmTab::markStale);
    connect(needsModel, &QAbstractItemModel::rowsRemoved, this, &VlsmTab::markStale);
    connect(needsModel, &QAbstractItemModel::rowsMoved, this, &VlsmTab::markStale);
    connect(needsModel, &QAbstractItemModel::modelReset, this, &VlsmTab::markStale);
}

// The table goes with this tab's children, after this tab has stopped being a VlsmTab: it must
// not tell the tab of its rows going.
VlsmTab::~VlsmTab() {
    needs_->model()->disconnect(this);
}

QWidget* VlsmTab::buildNeedsButtons() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    // The bar adds no margin of its own inside the needs column.
    layout->setContentsMargins(0, 0, 0, 0);
    // action is generic, so each lambda keeps its own type for connect; with this as context, the
    // connection ends when the tab is destroyed.
    const auto add = [&](const char* buttonName, const QString& caption, auto action) {
        QPushButton* button = makeButton(bar, buttonName, caption);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
    };
    add(name::addNeed, QStringLiteral("添加"), [this] { needs_->addRow(); });
    add(name::removeNeeds, QStringLiteral("删除"), [this] { needs_->removeSelectedRows(); });
    add(name::needUp, QStringLiteral("上移"), [this] { needs_->moveCurrentRow(-1); });
    add(name::needDown, QStringLiteral("下移"), [this] { needs_->moveCurrentRow(+1); });
    add(name::pasteNeeds, QStringLiteral("粘贴"), [this] { pasteNeeds(); });
    add(name::clearNeeds, QStringLiteral("清空"), [this] { clearNeeds(); });
    layout->addStretch(1);
    return bar;
}

void VlsmTab::focusPrefix() {
    network_->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets typing replace the old prefix at once.
    network_->selectAll();
}

void VlsmTab::pasteNeeds() {
    const std::string text = QApplication::clipboard()->text().toStdString();
    // The size is checked before parsing. The message gives the limit in MiB, because the shift by
    // 20 divides by 1,048,576: 4,194,304 bytes shows as 4.
    if (text.size() > kMaxNeedsTextBytes)
        return refuse(
            QString::fromUtf8(text::kPasteTooLarge).arg(kMaxNeedsTextBytes >> 20).toStdString(),
            needs_);
    const auto parsed = parseNeeds(text);
    if (const auto* refusal = std::get_if<NeedsRefusal>(&parsed))
        return refuse(refusal->message.chinese, needs_);
    const auto& needs = std::get<std::vector<HostNeed>>(parsed);
    // An empty parse is refused. Past it, the count check adds the filled rows to the new ones: 3
    // filled and 5 pasted compare 8 with kMaxHostNeeds.
    if (needs.empty()) return refuse(text::kNothingToPaste, needs_);
    // The limit is the table's, not one paste's: pastes one after another add up.
    if (static_cast<std::size_t>(needs_->filledRows()) + needs.size() > kMaxHostNeeds)
        return refuse(msg::kTooManyNeeds.chinese, needs_);
    needs_->appendNeeds(needs);
}

void VlsmTab::clearNeeds() {
    needs_->clearNeeds();
    // The plan no longer matches the emptied table, so it goes too; focus then returns to the
    // table for new needs.
    clearPlan();
    needs_->setFocus(Qt::OtherFocusReason);
}

void VlsmTab::allocate() {
    // Checks run in order: prefix syntax, IPv4 family, then each needs row. The first failure
    // stops the run, clears the plan and focuses the control at fault.
    const auto parent = parseIpPrefix(network_->text().toStdString());
    if (const auto* refusal = std::get_if<PrefixRefusal>(&parent))
        return refuseRun(refusal->message.chinese, network_);
    const IpPrefix& prefix = std::get<IpPrefix>(parent);
    // An IPv6 prefix parses but is refused here.
    if (prefix.family != IpFamily::V4) return refuseRun(msg::kVlsmNeedsIpv4.chinese, network_);
    const auto read = needs_->readNeeds();
    if (const auto* bad = std::get_if<BadNeedRow>(&read))
        return refuseRun(bad->message, needs_, bad->row);
    const TableNeeds& table = std::get<TableNeeds>(read);
    // table.rows gives each need its table row, counted from 0; allocateVlsm receives them counted
    // from 1, so rows {0, 2} become {1, 3}.
    std::vector<std::size_t> rowNumbers;
    for (const int row : table.rows)
        rowNumbers.push_back(static_cast<std::size_t>(row) + 1);
    auto plan = allocateVlsm(prefix, table.needs, {p2p_->isChecked()}, rowNumbers);
    // unfit indexes the needs that did not fit. Its first entry is mapped back through table.rows,
    // so the table selects that row; when unfit is empty, no row is selected.
    if (const auto* refusal = std::get_if<VlsmRefusal>(&plan))
        return refuseRun(refusal->message.chinese, needs_,
                         refusal->unfit.empty() ? -1 : table.rows[refusal->unfit.front()]);
    showPlan(std::move(std::get<VlsmPlan>(plan)));
}

void VlsmTab::showPlan(VlsmPlan plan) {
    // plan_ owns the plan. setBlocks takes its blocks by value from an lvalue, so the model holds
    // a copy.
    plan_ = std::make_unique<VlsmPlan>(std::move(plan));
    result_->setBlocks(plan_->blocks);
    // The free-block list is rebuilt from scratch, one formatted prefix per item.
    free_->clear();
    for (const IpPrefix& block : plan_->freeBlocks)
        free_->addItem(QString::fromStdString(formatPrefix(block)));
    const QString summary = QString::fromStdString(vlsmSummaryText(*plan_, Digits::Grouped));
    summary_->setText(summary);
    // The new plan is current, so the greying goes; announce then makes the summary the accessible
    // name and tells screen readers.
    setStale(false);
    announce(summary_, summary);
}

void VlsmTab::clearPlan() {
    plan_.reset();
    result_->setBlocks({});
    free_->clear();
    summary_->clear();
    // markStale and announce both set the summary's accessible name, so it is emptied along with
    // the text.
    summary_->setAccessibleName({});
    setStale(false);
}

void VlsmTab::setStale(bool stale) {
    stale_ = stale;
    // Only the result table and the free list are greyed; the summary marks staleness through its
    // text instead.
    for (QWidget* result : {static_cast<QWidget*>(resultView_), static_cast<QWidget*>(free_)})
        showStale(result, stale);
}

// A plan whose prefix, needs or /31 choice has changed since: greyed, and the summary says so.
void VlsmTab::markStale() {
    // With no plan shown, or one already marked, there is nothing to do, so repeated edits do not
    // rewrite the summary.
    if (stale_ || !plan_) return;
    setStale(true);
    const QString stale = QString::fromUtf8(text::kStaleResult);
    summary_->setText(stale);
    summary_->setAccessibleName(stale);
}

void VlsmTab::saveResult() {
    // The export is skipped when refuseMissingOrStale returns true for a missing or stale plan.
    if (refuseMissingOrStale(window(), *services_.messages, plan_ != nullptr, stale_,
                             text::kNothingToSave))
        return;
    exportCsv(window(), services_, QString::fromUtf8(text::kVlsmCsvFileName),
              csvOfText(vlsmPlanCsv(*plan_)));
}

void VlsmTab::keepAsPlan() {
    if (refuseMissingOrStale(window(), *services_.messages, plan_ != nullptr, stale_,
                             text::kNothingToKeep))
        return;
    // Without a keeper set, a current plan is simply not passed on.
    if (keep_) keep_(*plan_);
}

// A refused run empties the earlier plan: beside the refusal it would look current.
void VlsmTab::refuseRun(const std::string& message, QWidget* atFault, int row) {
    clearPlan();
    refuse(message, atFault, row);
}

void VlsmTab::refuse(const std::string& message, QWidget* atFault, int row) {
    // The warning is parented to the tab's window. Focus then goes to the control at fault, and a
    // needs row is selected only when row >= 0.
    services_.messages->warn(window(), QString::fromStdString(message),
                             QString::fromUtf8(msg::kErrorTitle.chinese));
    atFault->setFocus();
    if (row >= 0) needs_->selectRow(row);
}

} // namespace pelmora
