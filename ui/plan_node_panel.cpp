/*
 * Shows and edits the fields of one selected plan node. showNode stores the selected prefix, and
 * refresh reads it again from the document's plan. refresh fills the labels and boxes, or clears
 * them and disables every editor when the prefix no longer names anything in the plan. applyFields
 * is reached from the apply button, from Return in the single-line boxes, or after a colour is
 * chosen. It checks the VLAN and colour text, skips when nothing would change, and records one
 * setFields edit. Every check failure and core refusal is reported through the refused signal.
 */
#include "ui/plan_node_panel.h"

#include "core/plan.h"
#include "core/plan_edits.h"
#include "core/plan_export.h"
#include "core/plan_messages.h"
#include "platform/plan_dialogs.h"
#include "ui/address_plan_names.h"
#include "ui/plan_document.h"
#include "ui/plan_edit_text.h"
#include "ui/texts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace pelmora {

namespace name = address_plan_names::node;
namespace t = text::plan;

namespace {

// Sets the object name and returns the same widget, so a widget can be created and named in one
// expression.
template <typename T> T* named(T* widget, const char* objectName) {
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

// The buddy lets the caption's accelerator move focus to the box it labels.
QLabel* buddyLabel(const char* caption, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(caption));
    label->setBuddy(buddy);
    return label;
}

} // namespace

PlanNodePanel::PlanNodePanel(PlanDocument& document, PlanDialogs& dialogs, QWidget* parent)
    : QWidget(parent), document_(document), dialogs_(dialogs) {
    setObjectName(QLatin1String(address_plan_names::nodePanel));
    setAccessibleName(QString::fromUtf8(t::kPanelTitle));
    prefix_ = named(new QLabel, name::prefix);
    prefix_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont bold = prefix_->font();
    bold.setBold(true);
    prefix_->setFont(bold);
    figures_ = named(new QLabel, name::figures);
    figures_->setWordWrap(true);
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    name_ = named(new QLineEdit, name::name);
    vlan_ = named(new QLineEdit, name::vlan);
    // Four characters bound what can be typed; applyFields still judges the value through
    // readVlan.
    vlan_->setMaxLength(4);
    colour_ = named(new QLineEdit, name::colour);
    colour_->setPlaceholderText(QStringLiteral("#3366cc"));
    chooseColour_ =
        named(new QPushButton(QString::fromUtf8(t::kPanelChooseColour)), name::chooseColour);
    note_ = named(new QPlainTextEdit, name::note);
    // Tab leaves the note instead of inserting a tab character, so the whole form can be walked by
    // keyboard.
    note_->setTabChangesFocus(true);
    apply_ = named(new QPushButton(QString::fromUtf8(t::kPanelApply)), name::apply);

    auto* colourRow = new QHBoxLayout;
    colourRow->setContentsMargins({});
    colourRow->addWidget(colour_, 1);
    colourRow->addWidget(chooseColour_);
    auto* form = new QFormLayout(this);
    form->addRow(prefix_);
    form->addRow(figures_);
    form->addRow(buddyLabel(t::kPanelName, name_), name_);
    form->addRow(buddyLabel(t::kPanelVlan, vlan_), vlan_);
    form->addRow(buddyLabel(t::kPanelColour, colour_), colourRow);
    form->addRow(buddyLabel(t::kPanelNote, note_), note_);
    form->addRow(apply_);
    // Screen readers name each box by its label without the accelerator.
    name_->setAccessibleName(QStringLiteral("名称"));
    vlan_->setAccessibleName(QStringLiteral("VLAN"));
    colour_->setAccessibleName(QStringLiteral("颜色"));
    note_->setAccessibleName(QStringLiteral("备注"));

    // The note has no returnPressed connection, because Return starts a new line there. Its text
    // is applied with the button, or together with Return in another box.
    connect(apply_, &QPushButton::clicked, this, &PlanNodePanel::applyFields);
    connect(name_, &QLineEdit::returnPressed, this, &PlanNodePanel::applyFields);
    connect(vlan_, &QLineEdit::returnPressed, this, &PlanNodePanel::applyFields);
    connect(colour_, &QLineEdit::returnPressed, this, &PlanNodePanel::applyFields);
    connect(chooseColour_, &QPushButton::clicked, this, &PlanNodePanel::chooseColour);
    // Starts with nothing selected, so every editor is disabled and the prefix label shows the
    // no-selection text.
    showNode(std::nullopt);
}

void PlanNodePanel::showNode(const std::optional<IpPrefix>& node) {
    node_ = node;
    refresh();
}

void PlanNodePanel::refresh() {
    // A stored prefix that the plan no longer has gives no view. The selection is then dropped, so
    // a later applyFields does nothing.
    const auto view = node_ ? viewOf(document_.plan(), *node_) : std::nullopt;
    if (!view) node_.reset();
    for (QWidget* box : {static_cast<QWidget*>(name_), static_cast<QWidget*>(vlan_),
                         static_cast<QWidget*>(colour_), static_cast<QWidget*>(chooseColour_),
                         static_cast<QWidget*>(note_), static_cast<QWidget*>(apply_)})
        box->setEnabled(view.has_value());
    if (!view) {
        prefix_->setText(QString::fromUtf8(t::kNoSelection));
        figures_->clear();
        name_->clear();
        vlan_->clear();
        colour_->clear();
        note_->clear();
        return;
    }
    // A view without a node shows empty fields. applyFields can still fill them.
    const NodeFields fields = view->node ? view->node->fields : NodeFields{};
    prefix_->setText(QString::fromStdString(formatPrefix(view->prefix)));
    // Fills the figures text's placeholders in order: total addresses, usable hosts, then the
    // status text.
    figures_->setText(QString::fromUtf8(t::kPanelFigures)
                          .arg(QString::fromStdString(countToDecimal(view->prefix.addressCount())),
                               QString::fromStdString(countToDecimal(usableHosts(view->prefix))),
                               QString::fromUtf8(statusOf(*view))));
    name_->setText(QString::fromStdString(fields.name));
    vlan_->setText(fields.vlan ? QString::number(*fields.vlan) : QString());
    colour_->setText(fields.colour ? QString::fromStdString(formatColour(*fields.colour))
                                   : QString());
    note_->setPlainText(QString::fromStdString(fields.note));
}

void PlanNodePanel::applyFields() {
    if (!node_) return;
    FieldsUpdate update;
    update.name = name_->text().toStdString();
    update.note = note_->toPlainText().toStdString();
    // The VLAN is judged before the colour, so when both are wrong only the VLAN is reported and
    // focused. Nothing is recorded on either refusal.
    const TypedVlan vlan = readVlan(vlan_->text());
    if (!vlan.valid) {
        emit refused(QString::fromUtf8(msg::kBadVlan.chinese));
        vlan_->setFocus();
        return;
    }
    update.vlan = vlan.vlan;
    const QString colourText = colour_->text().trimmed();
    const auto colour = parseColour(colourText.toStdString());
    // Blank colour text is not refused here; only non-blank text that parseColour rejects is.
    if (!colourText.isEmpty() && !colour) {
        emit refused(QString::fromUtf8(t::kBadPanelColour));
        colour_->setFocus();
        return;
    }
    update.colour = colour;
    const auto view = viewOf(document_.plan(), *node_);
    // For an existing node, the typed values are compared with its stored fields. Pressing Return
    // or the apply button without a change therefore adds no undo step.
    if (view && view->node) {
        NodeFields wanted;
        wanted.name = *update.name;
        wanted.note = *update.note;
        wanted.vlan = vlan.vlan;
        wanted.colour = colour;
        if (wanted == view->node->fields) return; // no step for no change
    } else if (update.name->empty() && update.note->empty() && !vlan.vlan && !colour) {
        return;
    }
    // record takes the edit together with its undo text; a returned message is passed on through
    // refused.
    if (auto refusal = document_.record(setFields(document_.planForEdit(), *node_, update),
                                        editText(EditKind::Fields, *node_)))
        emit refused(*refusal);
}

void PlanNodePanel::chooseColour() {
    // The dialog starts from the box's current text. Applying at once makes the chosen colour one
    // undo step together with whatever else has been typed.
    if (const auto chosen = dialogs_.askColour(this, colour_->text())) {
        colour_->setText(*chosen);
        applyFields();
    }
}

} // namespace pelmora
