/*
 * Lists every subnet of a classful plan as dotted text, one line per subnet. The constructor keeps
 * the typed octets that stay fixed as a prefix and works out the shift that places a subnet index
 * above the host bits. writeLines turns index i into the value i << shift: its low byte is the
 * last group, and its higher bytes form a head that is rebuilt only when they change. textSize
 * gives the exact size of the listing and maxBytes an upper bound for sizing a buffer before
 * write; line and text write into such a buffer and then cut it to what was written.
 */
#include "subnet_listing.h"

#include "bit_strings.h"
#include "octet_digits.h"
#include "subnet_plan.h"

#include <cstring>

namespace pelmora {

namespace {

constexpr std::size_t kLineEnd = 2; // CR LF

} // namespace

// Builds the binary digits of m, keeps only its low snumber bits (zero-padded), appends the mask's
// bits from position snumber on, and reads each 8-bit group with BinToByte.
std::string ByteToBin(std::int32_t m, int snumber, std::string_view mask, std::string_view t1,
                      std::string_view t2, std::string_view t3) {
    std::string indexDigits;
    for (std::int32_t rest = m; rest != 0; rest /= 2)
        indexDigits.insert(indexDigits.begin(), static_cast<char>('0' + rest % 2));
    // An m wider than snumber bits loses its high bits to the substr below, and m of 0 gives all
    // zeros.
    const auto width = static_cast<std::size_t>(snumber);
    const std::string padded = std::string(width, '0') + indexDigits;
    const std::string lineBits =
        padded.substr(padded.size() - width) + std::string(mask.substr(width));

    auto group = [&](std::size_t n) {
        return std::to_string(BinToByte(std::string_view(lineBits).substr(8 * n, 8)));
    };
    const std::string dot = ".";
    // The bit count decides how many typed octets lead: 24 bits follow t1, 16 follow t1.t2, 8
    // follow t1.t2.t3. Any other length comes back as raw bits.
    switch (lineBits.size()) {
    case 24:
        return std::string(t1) + dot + group(0) + dot + group(1) + dot + group(2);
    case 16:
        return std::string(t1) + dot + std::string(t2) + dot + group(0) + dot + group(1);
    case 8:
        return std::string(t1) + dot + std::string(t2) + dot + std::string(t3) + dot + group(0);
    default:
        return lineBits;
    }
}

// With classHostBits 8 and subnetBits 3, shift_ is 5 and lineCount_ is 8, so the lines step by 32
// in the last octet.
SubnetListing::SubnetListing(std::array<std::string, 3> octets, int classHostBits, int subnetBits)
    : octets_(std::move(octets)), classHostBits_(classHostBits), subnetBits_(subnetBits),
      shift_(classHostBits - subnetBits), lineCount_(std::uint32_t{1} << subnetBits) {
    // Host bits of 8, 16 or 24 keep 3, 2 or 1 typed octets in the prefix.
    const int keptOctets = 4 - classHostBits / 8;
    for (int i = 0; i < keptOctets; ++i)
        prefix_ += octets_[static_cast<std::size_t>(i)] + ".";
}

SubnetListing::SubnetListing(const SubnetPlan& plan)
    : SubnetListing(plan.octets, plan.classHostBits, plan.subnetBits) {}

std::string SubnetListing::line(std::uint32_t i) const {
    std::string text(maxBytes(i, 1), '\0');
    char* end = write(text.data(), i, 1);
    // Drops the two-byte line end that write put after the single line.
    text.resize(static_cast<std::size_t>(end - text.data()) - kLineEnd);
    return text;
}

std::size_t SubnetListing::maxBytes(std::uint32_t, std::uint32_t count) const {
    const std::size_t groups = static_cast<std::size_t>(classHostBits_ / 8);
    return count * (prefix_.size() + groups * 4 - 1 + kLineEnd);
}

std::size_t SubnetListing::headLength(std::uint32_t high) const {
    std::size_t length = prefix_.size();
    // Counts every host group but the last, each with its digits and a dot.
    for (int g = classHostBits_ / 8 - 2; g >= 0; --g)
        length += kOctetDigits[(high >> (8 * g)) & 0xFF].length + 1u;
    return length;
}

std::size_t SubnetListing::textSize() const {
    std::size_t size = 0;
    std::uint32_t previousHigh = ~0u;
    std::size_t head = 0;
    for (std::uint32_t i = 0; i < lineCount_; ++i) {
        const std::uint32_t value = i << shift_;
        // Recomputes the head only when the bits above the last octet change, as writeLines does,
        // so the size matches what is written.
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
    // up to 64 lines: build it once per run and copy it. The string keeps its capacity, so
    // nothing is allocated per line.
    std::basic_string<Char> head;
    // value >> 8 is below 2^24, so ~0u never matches and the first line always builds its head.
    std::uint32_t previousHigh = ~0u;
    const std::uint32_t end = first + count;
    for (std::uint32_t i = first; i < end; ++i) {
        const std::uint32_t value = i << shift_;
        if (value >> 8 != previousHigh) {
            previousHigh = value >> 8;
            head.assign(prefix_.begin(), prefix_.end());
            for (int g = classHostBits_ / 8 - 2; g >= 0; --g) {
                const auto& digits = kOctetDigits[(previousHigh >> (8 * g)) & 0xFF];
                head.append(digits.text, digits.text + digits.length);
                head.push_back('.');
            }
        }
        std::memcpy(out, head.data(), head.size() * sizeof(Char));
        out += head.size();
        const auto& last = kOctetDigits[value & 0xFF];
        // Always copies three characters and then advances only by the digit count, so the spare
        // ones are overwritten by what follows; the buffer needs room for all three.
        out[0] = static_cast<Char>(last.text[0]);
        out[1] = static_cast<Char>(last.text[1]);
        out[2] = static_cast<Char>(last.text[2]);
        out += last.length;
        if constexpr (End == LineEnd::CrLf) {
            out[0] = '\r';
            out[1] = '\n';
            out += kLineEnd;
        } else {
            *out++ = '\n';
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
    // Picks the compiled line-end variant at run time.
    return lineEnd == LineEnd::CrLf ? writeLines<char, LineEnd::CrLf>(out, first, count)
                                    : writeLines<char, LineEnd::Lf>(out, first, count);
}

std::string SubnetListing::text() const {
    // Sized by the upper bound, then shrunk to the end pointer that write returns.
    std::string text(maxBytes(0, lineCount_), '\0');
    text.resize(static_cast<std::size_t>(write(text.data(), 0, lineCount_) - text.data()));
    return text;
}

} // namespace pelmora
