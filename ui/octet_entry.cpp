#include "octet_entry.h"

#include "analysis.h"
#include "entry_behaviour.h"
#include "planner_frames.h"

#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

void installOctetEntry(EntryBehaviour& entry, const PlannerControls& p,
                       const AnalysisControls& a, std::function<void()> calculate) {
    // The planner's octets lie above the count box.
    entry.add({.box = p.Text1, .advanceTo = p.Text2, .right = p.Text2, .period = p.Text2,
               .down = p.Text5});
    entry.add({.box = p.Text2, .advanceTo = p.Text3, .left = p.Text1, .right = p.Text3,
               .period = p.Text3, .down = p.Text5, .backspaceBack = p.Text1});
    entry.add({.box = p.Text3, .advanceTo = p.Text5, .left = p.Text2, .right = p.Text5,
               .period = p.Text5, .down = p.Text5, .backspaceBack = p.Text2});
    entry.add({.box = p.Text5, .left = p.Text3, .up = p.Text1, .backspaceBack = p.Text3,
               .onEnter = std::move(calculate)});

    // The analysis boxes form one chain, the address row box over box above the mask row.
    const auto& ip = a.address;
    const auto& mask = a.mask;
    for (std::size_t i = 0; i < 4; ++i) {
        QLineEdit* nextIp = i < 3 ? ip[i + 1] : mask[0];
        entry.add({.box = ip[i], .advanceTo = nextIp, .left = i > 0 ? ip[i - 1] : nullptr,
                   .right = nextIp, .period = nextIp, .down = mask[i],
                   .backspaceBack = i > 0 ? ip[i - 1] : nullptr});
        QLineEdit* previousMask = i > 0 ? mask[i - 1] : ip[3];
        QLineEdit* nextMask = i < 3 ? mask[i + 1] : nullptr;
        entry.add({.box = mask[i],
                   .advanceTo = nextMask ? static_cast<QWidget*>(nextMask) : a.Command8,
                   .left = previousMask, .right = nextMask, .period = nextMask, .up = ip[i],
                   .backspaceBack = previousMask});
    }
}

} // namespace pelmora
