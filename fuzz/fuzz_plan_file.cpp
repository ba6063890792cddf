// The plan file's reader on any bytes, and the plan's edits on whatever it accepts. The input
// is the file up to its first NUL; the bytes after it pick edits. Checked against an
// independent reference:
// - the reader refuses with a reason, or gives a plan whose file it reads back to the same
//   bytes;
// - in every plan, read or edited, the leaves of each root tile it exactly: aligned, in
//   address order, no gap and no overlap, and roots never overlap;
// - every edit either refuses and changes nothing, or is undone to the byte-identical file and
//   redone to the same file again, and its file is one the reader accepts.

#include "core/plan.h"
#include "core/plan_edits.h"
#include "core/plan_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace pelmora;

namespace {

[[noreturn]] void broken(const char* what, int line) {
    std::fprintf(stderr, "fuzz_plan_file.cpp:%d: broken promise: %s\n", line, what);
    std::abort();
}
#define PLAN_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) broken(#condition, __LINE__);                                            \
    } while (0)

// Leaves looked at per root: a split into 2^64 parts is checked on its first ones.
constexpr int kLeavesChecked = 2048;

void checkTiling(const Plan& plan) {
    const PlanNode* previousRoot = nullptr;
    for (const auto& root : plan.roots()) {
        if (previousRoot) {
            PLAN_CHECK(prefixBefore(previousRoot->prefix, root->prefix));
            PLAN_CHECK(!prefixesOverlap(previousRoot->prefix, root->prefix));
        }
        previousRoot = root.get();
        const IpPrefix& whole = root->prefix;
        U128 expected = whole.network; // where the next leaf must start
        int seen = 0;
        bool reachedEnd = false;
        const bool finished = listLeaves(*root, [&](const ChildView& leaf, int) {
            const IpPrefix& p = leaf.prefix;
            PLAN_CHECK(p.family == whole.family);
            PLAN_CHECK((p.network & lowOnes(p.hostBits())).isZero()); // aligned
            PLAN_CHECK(p.network == expected);                        // no gap, no overlap
            PLAN_CHECK(prefixHolds(whole, p));
            PLAN_CHECK(!reachedEnd);
            reachedEnd = p.lastAddress() == whole.lastAddress();
            expected = p.lastAddress() + 1;
            PLAN_CHECK(!leaf.node || leaf.node->isLeaf());
            return ++seen < kLeavesChecked;
        });
        if (finished) PLAN_CHECK(reachedEnd);
    }
}

// Reads edits from the bytes after the file.
class EditBytes {
public:
    EditBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    U128 bits() {
        U128 value;
        for (int i = 0; i < 16; ++i)
            value = value << 8 | U128{byte()};
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A node of the plan picked by the bytes: a root, then a few steps down its listed children.
std::optional<IpPrefix> pickNode(const Plan& plan, EditBytes& bytes) {
    if (plan.roots().empty()) return std::nullopt;
    const auto& root = plan.roots()[bytes.byte() % plan.roots().size()];
    ChildView view{root->prefix, root.get()};
    for (int steps = bytes.byte() % 4; steps > 0 && view.node && !view.node->isLeaf(); --steps) {
        const int wanted = bytes.byte() % 8;
        int index = 0;
        ChildView picked = view;
        listChildren(*view.node, [&](const ChildView& child) {
            picked = child;
            return index++ < wanted;
        });
        view = picked;
    }
    return view.prefix;
}

std::string nameFrom(EditBytes& bytes) {
    static const char* const names[] = {"", "a", "总部", "=cmd", "b,c", "a\nb", "\x1b[2J", "x"};
    return names[bytes.byte() % 8];
}

PlanResult oneEdit(Plan& plan, EditBytes& bytes) {
    const std::uint8_t kind = bytes.byte() % 10;
    const auto node = pickNode(plan, bytes);
    if (!node && kind != 0) return PlanEditRefusal{{"no node", "no node"}, {}};
    const int bits = node ? addressBits(node->family) : 32;
    const int length = node ? node->length + 1 + bytes.byte() % 8 : 0;
    switch (kind) {
    case 0: {
        const bool v6 = bytes.byte() & 1;
        const int rootLength = bytes.byte() % (v6 ? 129 : 33);
        const IpFamily family = v6 ? IpFamily::V6 : IpFamily::V4;
        const U128 raw = bytes.bits() & lowOnes(addressBits(family));
        const IpPrefix prefix{family, raw & ~lowOnes(addressBits(family) - rootLength), rootLength};
        return addRoot(plan, prefix, {nameFrom(bytes), {}, {}, {}});
    }
    case 1:
        return removeRoot(plan, *node, bytes.byte() & 1);
    case 2:
        return splitNode(plan, *node, std::min(length, bits + 1));
    case 3:
        return joinNode(plan, *node, bytes.byte() & 1);
    case 4:
        return assignNode(plan, *node, {nameFrom(bytes), {}, {}, {}});
    case 5:
        return freeLeaf(plan, *node);
    case 6:
        return allocateNext(plan, *node, std::min(length + bytes.byte() % 4, bits),
                            nameFrom(bytes));
    case 7: {
        std::vector<HostNeed> needs;
        for (int n = 1 + bytes.byte() % 4; n > 0; --n)
            needs.push_back({nameFrom(bytes), 1u + bytes.byte() % 200});
        return fillVlsm(plan, *node, needs);
    }
    case 8: {
        std::vector<ImportItem> items;
        for (int n = 1 + bytes.byte() % 3; n > 0; --n) {
            const int itemLength = std::min(node->length + bytes.byte() % 12, bits);
            const U128 inside = bytes.bits() & lowOnes(node->hostBits());
            items.push_back(
                {{node->family, (node->network | inside) & ~lowOnes(bits - itemLength), itemLength},
                 nameFrom(bytes)});
        }
        return importBlocks(plan, items);
    }
    default: {
        FieldsUpdate update;
        update.note = nameFrom(bytes);
        update.vlan = std::optional<int>(bytes.byte() * 17);
        update.colour = std::optional<std::uint32_t>(bytes.bits().low & 0x1FFFFFF);
        return setFields(plan, *node, update);
    }
    }
}

void checkEdits(Plan& plan, EditBytes& bytes) {
    for (int edits = 0; edits < 16 && !bytes.empty(); ++edits) {
        const std::string before = writePlan(plan);
        const PlanResult result = oneEdit(plan, bytes);
        if (std::holds_alternative<PlanEditRefusal>(result)) {
            PLAN_CHECK(!std::get<PlanEditRefusal>(result).message.chinese.empty());
            PLAN_CHECK(writePlan(plan) == before);
            continue;
        }
        const PlanChange& change = std::get<PlanChange>(result);
        const std::string after = writePlan(plan);
        checkTiling(plan);
        const auto reread = readPlan(after);
        PLAN_CHECK(std::holds_alternative<Plan>(reread));
        PLAN_CHECK(writePlan(std::get<Plan>(reread)) == after);
        undoChange(plan, change);
        PLAN_CHECK(writePlan(plan) == before);
        redoChange(plan, change);
        PLAN_CHECK(writePlan(plan) == after);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = std::min(input.find('\0'), input.size());
    auto read = readPlan(input.substr(0, end));
    if (const auto* problem = std::get_if<PlanFileProblem>(&read)) {
        PLAN_CHECK(!problem->chinese.empty() && !problem->english.empty());
        return 0;
    }
    Plan& plan = std::get<Plan>(read);
    const std::string file = writePlan(plan);
    const auto again = readPlan(file);
    PLAN_CHECK(std::holds_alternative<Plan>(again));
    PLAN_CHECK(writePlan(std::get<Plan>(again)) == file);
    checkTiling(plan);
    EditBytes bytes(data + std::min(end + 1, size), size - std::min(end + 1, size));
    checkEdits(plan, bytes);
    return 0;
}
