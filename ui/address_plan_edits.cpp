// The address plan window's 编辑 menu: each asks what it needs, hands it to the core's edit
// and records the result as one undo step.
#include "ui/address_plan_window.h"

#include "core/host_needs.h"
#include "core/plan_import_list.h"
#include "core/prefix_split.h"
#include "core/u128.h"
#include "core/vlsm.h"
#include "platform/message_box.h"
#include "platform/plan_dialogs.h"
#include "ui/plan_document.h"
#include "ui/plan_edit_text.h"
#include "ui/texts.h"

#include <QTreeView>

namespace pelmora {

namespace t = text::plan;

namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

QString shown(const IpPrefix& prefix) {
    return QString::fromStdString(formatPrefix(prefix));
}

// "4" parts, or "/26": the length to split at.
std::optional<int> splitLengthFrom(const QString& typed, const IpPrefix& node) {
    // A leading slash means a prefix length, read as typed. Anything else is a part count that
    // lengthForParts turns into a length. A count that does not parse gives no length, and so the
    // bad-split warning.
    if (typed.trimmed().startsWith(QLatin1Char('/'))) return readLength(typed);
    const Decimal128 count = readDecimal128(typed.trimmed().toStdString());
    if (!count.value) return std::nullopt;
    return lengthForParts(node, *count.value);
}

// One step made of two edits: a network added, then filled.
PlanResult joined(PlanChange first, PlanResult second) {
    // If the second edit was refused, only the refusal is returned. The first change has already
    // been applied to the plan, so the caller must undo it, as takeSplit and takeVlsm do.
    if (auto* refused = std::get_if<PlanEditRefusal>(&second)) return std::move(*refused);
    auto& more = std::get<PlanChange>(second);
    first.edits.insert(first.edits.end(), more.edits.begin(), more.edits.end());
    // The edit lists run in order, first then second, while placed is taken from the second edit
    // alone.
    first.placed = std::move(more.placed);
    return first;
}

} // namespace

// The form is prefilled with the next longer length, for example /25 for a selected /24. An
// unreadable answer warns without touching the plan; otherwise the core's result or refusal is
// recorded as one Split step.
void AddressPlanWindow::split() {
    const auto node = needSelection();
    if (!node) return;
    const auto answers = services_.planDialogs->askForm(
        this, utf8(t::kSplit).remove(QStringLiteral("…")) + QLatin1Char(' ') + shown(*node),
        {{utf8(t::kSplitLabel), QStringLiteral("/%1").arg(node->length + 1), false}});
    if (!answers) return;
    const auto length = splitLengthFrom(answers->at(0), *node);
    if (!length) return warn(utf8(t::kBadSplit));
    recordEdit(EditKind::Split, *node, splitNode(document_->planForEdit(), *node, *length));
}

void AddressPlanWindow::join() {
    const auto node = needSelection();
    if (!node) return;
    Plan& plan = document_->planForEdit();
    // The join is first tried without force. The forced retry is offered only when the node has
    // children, so any other refusal is recorded as it stands.
    PlanResult result = joinNode(plan, *node, false);
    // A refusal over data below is a question in the window, not a --force to type.
    const auto view = viewOf(plan, *node);
    const bool split = view && view->node && !view->node->isLeaf();
    if (std::holds_alternative<PlanEditRefusal>(result) && split) {
        if (!services_.messages->ask(this, utf8(t::kJoinCarriesData).arg(shown(*node)))) return;
        result = joinNode(plan, *node, true);
    }
    recordEdit(EditKind::Join, *node, std::move(result));
}

void AddressPlanWindow::next() {
    const auto node = needSelection();
    if (!node) return;
    const auto answers = services_.planDialogs->askForm(
        this, utf8(t::kNext).remove(QStringLiteral("…")) + QLatin1Char(' ') + shown(*node),
        {{utf8(t::kNextLength), QStringLiteral("/%1").arg(node->length + 1), false},
         {utf8(t::kBlockName), {}, false}});
    if (!answers) return;
    // The length goes through readLength alone, with no part count as split allows. The trimmed
    // block name may be empty.
    const auto length = readLength(answers->at(0));
    if (!length) return warn(utf8(t::kBadLength));
    recordEdit(EditKind::Next, *node,
               allocateNext(document_->planForEdit(), *node, *length,
                            answers->at(1).trimmed().toStdString()));
}

void AddressPlanWindow::vlsm() {
    const auto node = needSelection();
    if (!node) return;
    const auto answers = services_.planDialogs->askForm(
        this, utf8(t::kVlsm).remove(QStringLiteral("…")) + QLatin1Char(' ') + shown(*node),
        {{utf8(t::kVlsmLabel), {}, true}});
    if (!answers) return;
    // parseNeeds yields either the host needs or a refusal, and the refusal's Chinese message
    // becomes the warning.
    auto needs = parseNeeds(answers->at(0).toStdString());
    if (const auto* refused = std::get_if<NeedsRefusal>(&needs))
        return warn(QString::fromStdString(refused->message.chinese));
    recordEdit(EditKind::Vlsm, *node,
               fillVlsm(document_->planForEdit(), *node, std::get<std::vector<HostNeed>>(needs)));
}

void AddressPlanWindow::importSubnets() {
    const auto answers = services_.planDialogs->askForm(
        this, utf8(t::kImport).remove(QStringLiteral("…")), {{utf8(t::kImportLabel), {}, true}});
    if (!answers) return;
    auto items = parseImportList(answers->at(0).toStdString());
    if (const auto* problem = std::get_if<Message>(&items))
        return warn(QString::fromStdString(problem->chinese));
    const auto& list = std::get<std::vector<ImportItem>>(items);
    // An empty list records nothing and warns of nothing. The step is recorded under the first
    // item's prefix.
    if (list.empty()) return;
    recordEdit(EditKind::Import, list.front().prefix, importBlocks(document_->planForEdit(), list));
}

void AddressPlanWindow::addNetwork() {
    const auto answers = services_.planDialogs->askForm(
        this, utf8(t::kAddNetwork).remove(QStringLiteral("…")),
        {{utf8(t::kNetworkLabel), {}, false}, {utf8(t::kBlockName), {}, false}});
    if (!answers) return;
    const auto prefix = parseIpPrefix(answers->at(0).toStdString());
    if (const auto* refused = std::get_if<PrefixRefusal>(&prefix))
        return warn(QString::fromStdString(refused->message.chinese));
    NodeFields fields;
    fields.name = answers->at(1).trimmed().toStdString();
    const IpPrefix network = std::get<IpPrefix>(prefix);
    // The network comes from the form, not the selection, so adding works with nothing selected.
    recordEdit(EditKind::Add, network, addRoot(document_->planForEdit(), network, fields));
}

void AddressPlanWindow::removeNetwork() {
    const auto node = needSelection();
    if (!node) return;
    Plan& plan = document_->planForEdit();
    const PlanNode* root = plan.rootOf(*node);
    if (!root || root->prefix != *node) return warn(utf8(t::kNotARoot));
    PlanResult result = removeRoot(plan, *node, false);
    if (std::holds_alternative<PlanEditRefusal>(result)) {
        if (!services_.messages->ask(this, utf8(t::kRemoveCarriesData).arg(shown(*node)))) return;
        result = removeRoot(plan, *node, true);
    }
    if (auto refusal = document_->record(std::move(result), editText(EditKind::Remove, *node)))
        warn(*refusal);
}

// While a plan is loading, take is run once on the next loaded signal and true is returned at
// once. Otherwise false is returned, and the caller does the edit now.
bool AddressPlanWindow::takenOnceRead(std::function<void()> take) {
    // Into the plan being opened, not the one it replaces; the window does not wait for it,
    // which may be a pipe that never gives its bytes.
    if (!isLoading()) return false;
    connect(this, &AddressPlanWindow::loaded, this, std::move(take), Qt::SingleShotConnection);
    return true;
}

bool AddressPlanWindow::takeSplit(const PrefixSplit& split) {
    // The deferred call re-enters after loading, when takenOnceRead returns false. Its result is
    // dropped, since true was already returned.
    if (takenOnceRead([this, split] { takeSplit(split); })) return true;
    const IpPrefix& network = split.parent();
    Plan& plan = document_->planForEdit();
    PlanResult result = PlanEditRefusal{};
    if (plan.isNode(network)) {
        result = splitNode(plan, network, split.newLength());
    } else {
        auto added = addRoot(plan, network);
        if (auto* change = std::get_if<PlanChange>(&added)) {
            PlanChange first = std::move(*change);
            result = joined(first, splitNode(plan, network, split.newLength()));
            if (std::holds_alternative<PlanEditRefusal>(result)) undoChange(plan, first);
        } else {
            result = std::move(added);
        }
    }
    // The window is shown and raised only when the edit went in; a refused split leaves it where
    // it was.
    const bool done = recordEdit(EditKind::Split, network, std::move(result));
    if (done) {
        show();
        raise();
        activateWindow();
    }
    return done;
}

bool AddressPlanWindow::takeVlsm(const VlsmPlan& vlsm) {
    // This follows the same path as takeSplit, but the VLSM blocks are imported as named items
    // under the network instead of an even split.
    if (takenOnceRead([this, vlsm] { takeVlsm(vlsm); })) return true;
    const IpPrefix& network = vlsm.parent;
    std::vector<ImportItem> items;
    for (const VlsmBlock& block : vlsm.blocks)
        items.push_back({block.block, block.name});
    Plan& plan = document_->planForEdit();
    PlanResult result = PlanEditRefusal{};
    if (plan.isNode(network)) {
        result = importBlocks(plan, items);
    } else {
        auto added = addRoot(plan, network);
        if (auto* change = std::get_if<PlanChange>(&added)) {
            PlanChange first = std::move(*change);
            result = joined(first, importBlocks(plan, items));
            if (std::holds_alternative<PlanEditRefusal>(result)) undoChange(plan, first);
        } else {
            result = std::move(added);
        }
    }
    const bool done = recordEdit(EditKind::Vlsm, network, std::move(result));
    if (done) {
        show();
        raise();
        activateWindow();
    }
    return done;
}

} // namespace pelmora
