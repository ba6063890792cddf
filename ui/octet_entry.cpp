#include "ui/octet_entry.h"

#include "ui/analysis.h"
#include "ui/entry_behaviour.h"
#include "ui/planner_frames.h"

#include "core/address_text.h"

#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

namespace {

void setTexts(const std::array<QLineEdit*, 4>& boxes, const DottedOctets& octets,
              std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        boxes[i]->setText(QString::fromStdString(octets[i]));
}

// A whole address pasted into a planner octet box fills the three octet boxes; a mask or
// prefix length after it ("192.168.1.77/27") is for the analysis frame, not the planner.
std::function<bool(const QString&)> plannerPaste(const PlannerControls& p) {
    return [p](const QString& text) {
        const auto pasted = parsePastedAddress(text.toStdString());
        if (!pasted) return false;
        setTexts({p.firstOctet, p.secondOctet, p.thirdOctet, nullptr}, pasted->address, 3);
        p.count->setFocus();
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
        (pasted->mask || maskRow ? static_cast<QWidget*>(a.analyse) : a.mask[0])->setFocus();
        return true;
    };
}

} // namespace

void installOctetEntry(EntryBehaviour& entry, const PlannerControls& p, const AnalysisControls& a,
                       std::function<void()> calculate) {
    // The planner's octets lie above the count box.
    entry.add({.box = p.firstOctet,
               .advanceTo = p.secondOctet,
               .right = p.secondOctet,
               .period = p.secondOctet,
               .down = p.count,
               .onPaste = plannerPaste(p)});
    entry.add({.box = p.secondOctet,
               .advanceTo = p.thirdOctet,
               .left = p.firstOctet,
               .right = p.thirdOctet,
               .period = p.thirdOctet,
               .down = p.count,
               .backspaceBack = p.firstOctet,
               .onPaste = plannerPaste(p)});
    entry.add({.box = p.thirdOctet,
               .advanceTo = p.count,
               .left = p.secondOctet,
               .right = p.count,
               .period = p.count,
               .down = p.count,
               .backspaceBack = p.secondOctet,
               .onPaste = plannerPaste(p)});
    entry.add({.box = p.count,
               .left = p.thirdOctet,
               .up = p.firstOctet,
               .backspaceBack = p.thirdOctet,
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
                   .advanceTo = nextMask ? static_cast<QWidget*>(nextMask) : a.analyse,
                   .left = previousMask,
                   .right = nextMask,
                   .period = nextMask,
                   .up = ip[i],
                   .backspaceBack = previousMask,
                   .onPaste = analysisPaste(a, true)});
    }
}

} // namespace pelmora
