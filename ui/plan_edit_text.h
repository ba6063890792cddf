#pragma once
// What the window's edits are called on the undo stack, and the few values it reads from
// what was typed.

#include "core/ip_prefix.h"

#include <QString>

#include <optional>

namespace pelmora {

enum class EditKind { Split, Join, Next, Vlsm, Import, Add, Remove, Fields };

// "拆分 10.0.0.0/24": what 撤销 and 重做 say they take back or do again.
QString editText(EditKind kind, const IpPrefix& prefix);

// A VLAN as typed: empty clears it, digits from 1 to 4094 set it; anything else is refused.
struct TypedVlan {
    bool valid = false;
    std::optional<int> vlan; // none: cleared
};
TypedVlan readVlan(const QString& typed);

// "/26" or "26".
std::optional<int> readLength(const QString& typed);

} // namespace pelmora
