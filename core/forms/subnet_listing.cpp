#include "core/forms/subnet_listing.h"

#include "core/bit_strings.h"
#include "core/forms/subnet_plan.h"
#include "core/octet_digits.h"

#include <algorithm>
#include <cstring>

namespace pelmora {

namespace {

constexpr std::size_t kLineEnd = 2; // CR LF
// The most a line end adds: a JSON item's two quotes and comma.
constexpr std::size_t kLongestLineEnd = 3;

// Characters every head store writes, whatever the head's length: room for every head of
// octets typed without leading zeros (12 at most, as in "191.255.255.").
constexpr std::size_t kHeadWidth = 16;
// The last group's digits and the line end, stored as one fixed-width block.
constexpr std::size_t kTailWidth = 8;

template <typename Char> struct LineTail {
    Char text[kTailWidth];
    std::uint8_t length;
};

template <typename Char, LineEnd End> constexpr std::array<LineTail<Char>, 256> makeLineTails() {
    std::array<LineTail<Char>, 256> table{};
    for (std::size_t v = 0; v < table.size(); ++v) {
        const auto& digits = kOctetDigits[v];
        auto& tail = table[v];
        std::size_t n = 0;
        for (; n < digits.length; ++n)
            tail.text[n] = static_cast<Char>(digits.text[n]);
        if (End == LineEnd::JsonItem) {
            tail.text[n++] = '"';
            tail.text[n++] = ',';
        } else {
            if (End == LineEnd::CrLf) tail.text[n++] = '\r';
            tail.text[n++] = '\n';
        }
        tail.length = static_cast<std::uint8_t>(n);
    }
    return table;
}

template <typename Char, LineEnd End>
constexpr std::array<LineTail<Char>, 256> kTails = makeLineTails<Char, End>();

// The longest tail: "255" and CR LF, or "255" and a JSON item's closing quote and comma.
constexpr std::size_t kLongestTail = 5;

// A line of one byte characters whose head and tail fit 16 bytes together is one store: its
// run's head, zero-padded to 16 bytes, ORed with the line's tail image, the tail already placed
// after a head of that length. The images of a run's lines are made again only when the head
// length changes, a few times in a list of millions, and without a shift per line the loop
// runs at the speed of copying the finished text.
template <LineEnd End> class PackedTails {
public:
    static constexpr std::size_t kWidth = kHeadWidth;

    static bool fits(std::size_t headLength) { return headLength + kLongestTail <= kWidth; }

    // For the lines of runs of runLines lines, line k ending in octet k << shift, after heads
    // of headLength characters.
    void prepare(std::size_t headLength, std::uint32_t runLines, int shift) {
        if (headLength == headLength_) return;
        headLength_ = headLength;
        const auto& tails = kTails<char, End>;
        for (std::uint32_t k = 0; k < runLines; ++k) {
            const auto& tail = tails[k << shift];
            char bytes[kWidth] = {};
            std::memcpy(bytes + headLength, tail.text, tail.length);
            std::memcpy(images_[k].data(), bytes, kWidth);
            steps_[k] = static_cast<std::uint8_t>(headLength + tail.length);
        }
    }

    // Lines k of a run, from first to end; the buffer holds 16 bytes past the last line's start.
    char* write(char* out, const char (&head)[kWidth], std::uint32_t first,
                std::uint32_t end) const {
        std::uint64_t headHalves[2];
        std::memcpy(headHalves, head, kWidth);
        for (std::uint32_t k = first; k < end; ++k) {
            const std::uint64_t line[2] = {headHalves[0] | images_[k][0],
                                           headHalves[1] | images_[k][1]};
            std::memcpy(out, line, kWidth);
            out += steps_[k];
        }
        return out;
    }

private:
    std::array<std::array<std::uint64_t, 2>, 256> images_;
    std::array<std::uint8_t, 256> steps_;
    std::size_t headLength_ = ~std::size_t{0};
};

} // namespace

SubnetListing::SubnetListing(std::array<std::string, 3> octets, int classHostBits, int subnetBits)
    : octets_(std::move(octets)), classHostBits_(classHostBits), subnetBits_(subnetBits),
      shift_(classHostBits - subnetBits), lineCount_(std::uint32_t{1} << subnetBits) {
    const int keptOctets = 4 - classHostBits / 8;
    for (int i = 0; i < keptOctets; ++i)
        prefix_ += octets_[static_cast<std::size_t>(i)] + ".";
}

SubnetListing::SubnetListing(const SubnetPlan& plan)
    : SubnetListing(plan.octets, plan.classHostBits, plan.subnetBits) {}

std::string SubnetListing::line(std::uint32_t i) const {
    std::string text(maxBytes(i, 1), '\0');
    char* end = write(text.data(), i, 1);
    text.resize(static_cast<std::size_t>(end - text.data()) - kLineEnd);
    return text;
}

std::size_t SubnetListing::maxBytes(std::uint32_t, std::uint32_t count) const {
    return count * (prefix_.size() + static_cast<std::size_t>(groups()) * 4 - 1 + kLongestLineEnd);
}

std::size_t SubnetListing::headLength(std::uint32_t high) const {
    std::size_t length = prefix_.size();
    for (int g = groups() - 2; g >= 0; --g)
        length += kOctetDigits[(high >> (8 * g)) & 0xFF].length + 1u;
    return length;
}

std::size_t SubnetListing::textSize() const {
    std::size_t size = 0;
    std::uint32_t previousHigh = ~0u;
    std::size_t head = 0;
    for (std::uint32_t i = 0; i < lineCount_; ++i) {
        const std::uint32_t value = i << shift_;
        if (value >> 8 != previousHigh) {
            previousHigh = value >> 8;
            head = headLength(previousHigh);
        }
        size += head + kOctetDigits[value & 0xFF].length + kLineEnd;
    }
    return size;
}

template <typename Char, LineEnd End>
Char* SubnetListing::writeLines(Char* out, std::uint32_t first, std::uint32_t count) const {
    // Lines share their head (the typed octets and every group but the last) for runs of
    // up to 64 lines. Each line is then two stores: the head and the last group with its
    // line end. When the head fits kHeadWidth, both are stored at their full fixed width
    // (the next line overwrites what lies past the end), which spares a variable-length
    // copy per line, and a one-byte line whose head and tail fit kHeadWidth together is a
    // single store (PackedTails); the last lines of the buffer, which has no room past its
    // end, and heads of long typed octets are copied at their exact length.
    const std::size_t longestHead = (End == LineEnd::JsonItem ? 1 : 0) + prefix_.size() +
                                    4 * static_cast<std::size_t>(groups() - 1);
    const std::uint32_t end = first + count;
    std::uint32_t fixedEnd = first;
    if (longestHead <= kHeadWidth) {
        const std::size_t lineBytes = maxBytes(0, 1);
        const auto exactLines =
            static_cast<std::uint32_t>((kHeadWidth + kTailWidth + lineBytes - 1) / lineBytes);
        fixedEnd = count > exactLines ? end - exactLines : first;
    }
    out = writeRuns<Char, End, true>(out, first, fixedEnd);
    return writeRuns<Char, End, false>(out, fixedEnd, end);
}

template <typename Char, LineEnd End, bool FixedWidth>
Char* SubnetListing::writeRuns(Char* out, std::uint32_t first, std::uint32_t end) const {
    const auto& tails = kTails<Char, End>;
    std::basic_string<Char> head;
    [[maybe_unused]] PackedTails<End> packed;
    // Lines whose host parts share all but the last octet: 256 >> shift, or one alone when
    // the subnet index leaves the last octet zero.
    const std::uint32_t runLines = shift_ >= 8 ? 1 : 256u >> shift_;
    for (std::uint32_t i = first; i < end;) {
        const std::uint32_t high = (i << shift_) >> 8;
        // The first line past this run: the next multiple of 256 in the host part.
        const std::uint64_t next = ((std::uint64_t{high} + 1) << 8);
        const auto runEnd = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(end, (next + (std::uint64_t{1} << shift_) - 1) >> shift_));

        head.clear();
        if constexpr (End == LineEnd::JsonItem) head.push_back('"');
        head.append(prefix_.begin(), prefix_.end());
        for (int g = groups() - 2; g >= 0; --g) {
            const auto& digits = kOctetDigits[(high >> (8 * g)) & 0xFF];
            head.append(digits.text, digits.text + digits.length);
            head.push_back('.');
        }
        const std::size_t headLength = head.size();
        if constexpr (FixedWidth) {
            // A local copy the stores cannot alias, so it stays in registers.
            Char fixedHead[kHeadWidth] = {};
            std::copy(head.begin(), head.end(), fixedHead);
            if constexpr (std::is_same_v<Char, char>) {
                if (PackedTails<End>::fits(headLength)) {
                    packed.prepare(headLength, runLines, shift_);
                    const std::uint32_t k = i % runLines;
                    out = packed.write(out, fixedHead, k, k + (runEnd - i));
                    i = runEnd;
                    continue;
                }
            }
            for (; i < runEnd; ++i) {
                std::memcpy(out, fixedHead, sizeof fixedHead);
                out += headLength;
                const auto& tail = tails[(i << shift_) & 0xFF];
                std::memcpy(out, tail.text, sizeof tail.text);
                out += tail.length;
            }
        } else {
            for (; i < runEnd; ++i) {
                out = std::copy(head.begin(), head.end(), out);
                const auto& tail = tails[(i << shift_) & 0xFF];
                out = std::copy(tail.text, tail.text + tail.length, out);
            }
        }
    }
    return out;
}

char* SubnetListing::write(char* out, std::uint32_t first, std::uint32_t count) const {
    return writeLines(out, first, count);
}

char16_t* SubnetListing::write(char16_t* out, std::uint32_t first, std::uint32_t count) const {
    return writeLines(out, first, count);
}

char* SubnetListing::write(char* out, std::uint32_t first, std::uint32_t count,
                           LineEnd lineEnd) const {
    switch (lineEnd) {
    case LineEnd::CrLf:
        break;
    case LineEnd::Lf:
        return writeLines<char, LineEnd::Lf>(out, first, count);
    case LineEnd::JsonItem:
        return writeLines<char, LineEnd::JsonItem>(out, first, count);
    }
    return writeLines<char, LineEnd::CrLf>(out, first, count);
}

std::string SubnetListing::text() const {
    std::string text(maxBytes(0, lineCount_), '\0');
    text.resize(static_cast<std::size_t>(write(text.data(), 0, lineCount_) - text.data()));
    return text;
}

} // namespace pelmora
