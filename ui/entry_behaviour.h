#pragma once
// Keyboard behaviour of the small entry boxes: a character filter (typed, pasted or dropped
// text alike), focus moves on arrow, period, Backspace-on-empty and Enter, and the automatic
// advance when a box is full. A key that moves the focus keeps its ordinary effect in the
// box in which it was pressed.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <unordered_map>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QPoint;
class QWidget;

namespace pelmora {

enum class CharFilter {
    Digits,            // "0" to "9" and Backspace
    Binary,            // "0", "1" and Backspace
    BinaryNoBackspace, // "0" and "1"; Backspace deletes nothing
    Anything,
};

struct EntryRule {
    QLineEdit* box = nullptr;
    CharFilter filter = CharFilter::Digits;

    // Automatic advance: at advanceAt or more characters (exactly advanceAt when
    // advanceExactly), the focus moves to advanceTo. No advance without a target.
    int advanceAt = 3;
    bool advanceExactly = false;
    QWidget* advanceTo = nullptr;

    QWidget* left = nullptr;
    QWidget* right = nullptr;
    QWidget* period = nullptr; // the period key of the main block, not the keypad's
    QWidget* up = nullptr;
    QWidget* down = nullptr;
    // Backspace in the empty box: focus to this box, selecting from its insertion point to
    // the end of its text.
    QLineEdit* backspaceBack = nullptr;
    std::function<void()> onEnter = {};
    // Pasted text is offered here first; returning true means it was taken in whole
    // (a whole address spread over several boxes). Otherwise it is filtered as typing is.
    std::function<bool(const QString&)> onPaste = {};
};

class EntryBehaviour : public QObject {
public:
    explicit EntryBehaviour(QObject* parent = nullptr);
    void add(EntryRule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A selection as the box held it when it lost the focus.
    struct KeptSelection {
        int anchor = 0;
        int cursor = 0;
        QString text;
    };

    const EntryRule* ruleFor(const QObject* box) const;
    bool keyPress(const EntryRule& rule, const QKeyEvent& key);
    void showContextMenu(const EntryRule& rule, const QPoint& globalPos);
    void keepSelection(QLineEdit* box);
    void restoreSelection(QLineEdit* box);
    std::vector<EntryRule> rules_;
    // Where the automatic advance last put the focus, until the next key.
    QPointer<QWidget> advancedTo_;
    std::unordered_map<const QLineEdit*, KeptSelection> keptSelections_;
};

// True when the filter lets the character through.
bool filterAccepts(CharFilter filter, QChar c);

} // namespace pelmora
