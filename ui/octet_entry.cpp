#include "octet_entry.h"

#include "analysis.h"
#include "entry_behaviour.h"
#include "planner_frames.h"

#include "address_text.h"

#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

namespace {

void setTexts(const std::array<QLineEdit*, 4>& boxes, const DottedOctets& octets,
              std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        boxes[i]->setText(QString::fromStdString(octets[i]));
}

// A whole address pasted into a planner octet box fills the three octet boxes.
std::function<bool(const QString&)> plannerPaste(const PlannerControls& p) {
    return [p](const QString& text) {
        const auto pasted = parsePastedAddress(text.toStdString());
        if (!pasted || pasted->mask) return false;
        setTexts({p.Text1, p.Text2, p.Text3, nullptr}, pasted->address, 3);
        p.Text5->setFocus();
        return true;
    };
}

// An address with its mask fills all eight analysis boxes; a bare dotted address fills the
// row it was pasted into.
std::function<bool(const QString&)> analysisPaste(const AnalysisControls& a, bool maskRow) {
    return [a, maskRow](const QString& text) {
        const auto pasted = parsePastedAddress(text.toStdString());
        if (!pasted) return false;
        if (pasted->mask) {
            setTexts(a.address, pasted->address, 4);
            setTexts(a.mask, *pasted->mask, 4);
        } else {
            setTexts(maskRow ? a.mask : a.address, pasted->address, 4);
        }
        (pasted->mask || maskRow ? static_cast<QWidget*>(a.Command8) : a.mask[0])->setFocus();
        return true;
    };
}

} // namespace

void installOctetEntry(EntryBehaviour& entry, const PlannerControls& p, const AnalysisControls& a,
                       std::function<void()> calculate) {
    // The planner's octets lie above the count box.
    entry.add({.box = p.Text1,
               .advanceTo = p.Text2,
               .right = p.Text2,
               .period = p.Text2,
               .down = p.Text5,
               .onPaste = plannerPaste(p)});
    entry.add({.box = p.Text2,
               .advanceTo = p.Text3,
               .left = p.Text1,
               .right = p.Text3,
               .period = p.Text3,
               .down = p.Text5,
               .backspaceBack = p.Text1,
               .onPaste = plannerPaste(p)});
    entry.add({.box = p.Text3,
               .advanceTo = p.Text5,
               .left = p.Text2,
               .right = p.Text5,
               .period = p.Text5,
               .down = p.Text5,
               .backspaceBack = p.Text2,
               .onPaste = plannerPaste(p)});
    entry.add({.box = p.Text5,
               .left = p.Text3,
               .up = p.Text1,
               .backspaceBack = p.Text3,
               .onEnter = std::move(calculate)});

    // The analysis boxes form one chain, the address row box over box above the mask row.
    const auto& ip = a.address;
    const auto& mask = a.mask;
    for (std::size_t i = 0; i < 4; ++i) {
        QLineEdit* nextIp = i < 3 ? ip[i + 1] : mask[0];
        entry.add({.box = ip[i],
                   .advanceTo = nextIp,
                   .left = i > 0 ? ip[i - 1] : nullptr,
                   .right = nextIp,
                   .period = nextIp,
                   .down = mask[i],
                   .backspaceBack = i > 0 ? ip[i - 1] : nullptr,
                   .onPaste = analysisPaste(a, false)});
        QLineEdit* previousMask = i > 0 ? mask[i - 1] : ip[3];
        QLineEdit* nextMask = i < 3 ? mask[i + 1] : nullptr;
        entry.add({.box = mask[i],
                   .advanceTo = nextMask ? static_cast<QWidget*>(nextMask) : a.Command8,
                   .left = previousMask,
                   .right = nextMask,
                   .period = nextMask,
                   .up = ip[i],
                   .backspaceBack = previousMask,
                   .onPaste = analysisPaste(a, true)});
    }
}

} // namespace pelmora
