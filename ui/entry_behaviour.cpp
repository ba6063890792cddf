#include "ui/entry_behaviour.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>

#include <memory>

namespace pelmora {

namespace {

// Text that arrives without being typed (paste, drag and drop) loses what the filter
// would not let through, as typing would.
class FilteringValidator final : public QValidator {
public:
    FilteringValidator(CharFilter filter, QObject* parent) : QValidator(parent), filter_(filter) {}

    State validate(QString& input, int& pos) const override {
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            if (!filterAccepts(filter_, input[i])) continue;
            kept.append(input[i]);
            if (i < pos) ++keptBeforeCursor;
        }
        input = kept;
        pos = keptBeforeCursor;
        return Acceptable;
    }

private:
    CharFilter filter_;
};

// From the start of the box's selection (or its insertion point) to the end of its text.
void focusBack(QLineEdit* previous) {
    previous->setFocus();
    const int start =
        previous->hasSelectedText() ? previous->selectionStart() : previous->cursorPosition();
    previous->setSelection(start, static_cast<int>(previous->text().size()) - start);
}

bool isModifierKey(int key) {
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr;
}

// Control characters are keys, not typed characters: Delete arrives with U+007F on X,
// Escape with U+001B, Enter with U+000D.
bool isPrintable(QChar c) {
    return c.category() != QChar::Other_Control;
}

} // namespace

bool filterAccepts(CharFilter filter, QChar c) {
    switch (filter) {
    case CharFilter::Digits:
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case CharFilter::Binary:
    case CharFilter::BinaryNoBackspace:
        return c == QLatin1Char('0') || c == QLatin1Char('1');
    case CharFilter::Anything:
        return true;
    }
    return false;
}

EntryBehaviour::EntryBehaviour(QObject* parent) : QObject(parent) {}

void EntryBehaviour::add(EntryRule rule) {
    QLineEdit* box = rule.box;
    box->installEventFilter(this);
    if (rule.filter != CharFilter::Anything)
        box->setValidator(new FilteringValidator(rule.filter, box));
    if (rule.advanceTo) {
        const int at = rule.advanceAt;
        const bool exactly = rule.advanceExactly;
        QWidget* target = rule.advanceTo;
        connect(box, &QLineEdit::textChanged, this,
                [this, at, exactly, target](const QString& text) {
                    const auto length = text.size();
                    if (!(exactly ? length == at : length >= at)) return;
                    target->setFocus();
                    advancedTo_ = target;
                });
    }
    rules_.push_back(std::move(rule));
}

const EntryRule* EntryBehaviour::ruleFor(const QObject* box) const {
    for (const auto& rule : rules_)
        if (rule.box == box) return &rule;
    return nullptr;
}

bool EntryBehaviour::eventFilter(QObject* watched, QEvent* event) {
    // A box destroyed while it has the focus hears its focus-out from QWidget's destructor,
    // when it is no longer a line edit.
    if (!qobject_cast<QLineEdit*>(watched)) return false;
    const EntryRule* rule = ruleFor(watched);
    if (!rule) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(*rule, *static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        if (advancedTo_ == rule->box) advancedTo_ = nullptr;
        keepSelection(rule->box);
        return false;
    case QEvent::FocusIn:
        // Tab selects the whole text and a click places the insertion point, as usual;
        // a move by the keys of these boxes finds the selection as it was left.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason)
            restoreSelection(rule->box);
        keptSelections_.erase(rule->box);
        return false;
    case QEvent::ContextMenu:
        if (!rule->onPaste) return false;
        showContextMenu(*rule, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

void EntryBehaviour::showContextMenu(const EntryRule& rule, const QPoint& globalPos) {
    // The box's own menu, with its Paste going the same way as Ctrl+V.
    std::unique_ptr<QMenu> menu(rule.box->createStandardContextMenu());
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, nullptr, rule.box, nullptr);
        QLineEdit* box = rule.box;
        const auto onPaste = rule.onPaste;
        connect(paste, &QAction::triggered, box, [box, onPaste] {
            if (!onPaste(QGuiApplication::clipboard()->text())) box->paste();
        });
    }
    menu->exec(globalPos);
}

// A line edit drops its selection when it loses the focus; these boxes keep it, unseen,
// for the moment the focus comes back (Backspace in the next box selects from its start).
void EntryBehaviour::keepSelection(QLineEdit* box) {
    if (!box->hasSelectedText()) {
        keptSelections_.erase(box);
        return;
    }
    const int cursor = box->cursorPosition();
    const int anchor =
        cursor == box->selectionStart() ? box->selectionEnd() : box->selectionStart();
    keptSelections_[box] = {anchor, cursor, box->text()};
}

void EntryBehaviour::restoreSelection(QLineEdit* box) {
    const auto kept = keptSelections_.find(box);
    if (kept == keptSelections_.end() || kept->second.text != box->text()) return;
    box->setSelection(kept->second.anchor, kept->second.cursor - kept->second.anchor);
}

bool EntryBehaviour::keyPress(const EntryRule& rule, const QKeyEvent& key) {
    // A period right after the automatic advance into an empty box confirms the advance
    // instead of moving on again: "192.168.1.0" can be typed as it is written.
    const bool justAdvancedHere = advancedTo_ == rule.box && rule.box->text().isEmpty();
    if (!isModifierKey(key.key())) advancedTo_ = nullptr;

    if (rule.onPaste && key.matches(QKeySequence::Paste) &&
        rule.onPaste(QGuiApplication::clipboard()->text()))
        return true;

    // Key actions look at the key alone, whatever Shift or Ctrl say.
    QWidget* target = nullptr;
    switch (key.key()) {
    case Qt::Key_Left:
        target = rule.left;
        break;
    case Qt::Key_Right:
        target = rule.right;
        break;
    case Qt::Key_Up:
        target = rule.up;
        break;
    case Qt::Key_Down:
        target = rule.down;
        break;
    case Qt::Key_Period:
        if (!(key.modifiers() & Qt::KeypadModifier) && !justAdvancedHere) target = rule.period;
        break;
    case Qt::Key_Backspace:
        if (rule.backspaceBack && rule.box->text().isEmpty()) focusBack(rule.backspaceBack);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (rule.onEnter) rule.onEnter();
        break;
    default:
        break;
    }
    if (target) target->setFocus();

    // The character filter judges printable characters only. Shortcuts (copy, paste, select
    // all) and keys without one (Delete, Home, the arrows, Tab) keep their ordinary effect.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key.key() == Qt::Key_Backspace) return rule.filter == CharFilter::BinaryNoBackspace;
    for (const QChar c : key.text())
        if (isPrintable(c) && !filterAccepts(rule.filter, c)) return true; // discarded
    return false;
}

} // namespace pelmora
