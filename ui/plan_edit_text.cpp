/*
 * Gives each kind of edit its text on the undo stack and reads a typed VLAN or prefix length into
 * a number. Both readers trim the text first and rely on smallNumber, which takes only ASCII
 * digits up to a cap on their count, so the value always fits an int.
 */
#include "ui/plan_edit_text.h"

#include "core/plan.h"
#include "ui/texts.h"

namespace pelmora {

namespace {

// Digits 0-9 only: full-width digits are digits to QChar, but not to a VLAN.
std::optional<int> smallNumber(const QString& text, int maxDigits) {
    // Empty or over-long text is refused before any digit is read, so three digits give at most
    // 999 and four at most 9999.
    if (text.isEmpty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        // Each digit shifts the value one decimal place: "26" gives 2, then 2*10+6 = 26.
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

QString editText(EditKind kind, const IpPrefix& prefix) {
    namespace t = text::plan;
    const char* pattern = nullptr;
    switch (kind) {
    case EditKind::Split:
        pattern = t::kStepSplit;
        break;
    case EditKind::Join:
        pattern = t::kStepJoin;
        break;
    case EditKind::Next:
        pattern = t::kStepNext;
        break;
    case EditKind::Vlsm:
        pattern = t::kStepVlsm;
        break;
    case EditKind::Import:
        pattern = t::kStepImport;
        break;
    case EditKind::Add:
        pattern = t::kStepAdd;
        break;
    case EditKind::Remove:
        pattern = t::kStepRemove;
        break;
    case EditKind::Fields:
        pattern = t::kStepFields;
        break;
    }
    QString step = QString::fromUtf8(pattern);
    // Only patterns holding %1 get the prefix written in; the others are the step's text as they
    // stand.
    return step.contains(QLatin1String("%1"))
               ? step.arg(QString::fromStdString(formatPrefix(prefix)))
               : step;
}

TypedVlan readVlan(const QString& typed) {
    const QString trimmedText = typed.trimmed();
    // Blank input is valid and means the VLAN is cleared: {true, none}.
    if (trimmedText.isEmpty()) return {true, std::nullopt};
    const auto value = smallNumber(trimmedText, 4);
    // Non-digits, five or more digits, or a number outside kMinVlan..kMaxVlan give the default
    // {false, none}, a refusal.
    if (!value || *value < kMinVlan || *value > kMaxVlan) return {};
    return {true, value};
}

std::optional<int> readLength(const QString& typed) {
    QString trimmedText = typed.trimmed();
    // One leading slash is dropped, so "/26" and "26" both give 26; the length is capped at three
    // digits here, not checked against a family.
    if (trimmedText.startsWith(QLatin1Char('/'))) trimmedText.remove(0, 1);
    return smallNumber(trimmedText, 3);
}

} // namespace pelmora
