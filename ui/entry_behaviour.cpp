#include "entry_behaviour.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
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

void focusBack(QLineEdit* previous) {
    previous->setFocus();
    const int start = previous->cursorPosition();
    previous->setSelection(start, static_cast<int>(previous->text().size()) - start);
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
        connect(box, &QLineEdit::textChanged, this, [at, exactly, target](const QString& text) {
            const auto length = text.size();
            if (exactly ? length == at : length >= at) target->setFocus();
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
    const EntryRule* rule = ruleFor(watched);
    if (!rule) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(*rule, *static_cast<QKeyEvent*>(event));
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

bool EntryBehaviour::keyPress(const EntryRule& rule, const QKeyEvent& key) {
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
        if (!(key.modifiers() & Qt::KeypadModifier)) target = rule.period;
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

    // The character filter. Shortcuts (copy, paste, select all) and keys without a
    // character (Delete, Home, the arrows) keep their ordinary effect, and so does Tab.
    const QString text = key.text();
    if (text.isEmpty() || key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    if (key.key() == Qt::Key_Backspace) return rule.filter == CharFilter::BinaryNoBackspace;
    for (const QChar c : text)
        if (!filterAccepts(rule.filter, c)) return true; // discarded
    return false;
}

} // namespace pelmora
