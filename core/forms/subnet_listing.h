#pragma once
// The list of every subnet of a plan: one network address per line, each ended by CR LF.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

struct SubnetPlan;

// How each line ends: CR LF as the list box and the report have it, or LF alone for the
// command line. JsonItem frames each line as an element of a JSON array instead: in double
// quotes and followed by a comma.
enum class LineEnd { CrLf, Lf, JsonItem };

// The lines of one plan, made on demand from the octet texts as they were when the plan
// was calculated. Holds no line of its own, so the 4,194,304 lines of the largest plan
// cost nothing until they are read.
class SubnetListing {
public:
    SubnetListing() = default; // the empty list
    SubnetListing(std::array<std::string, 3> octets, int classHostBits, int subnetBits);
    explicit SubnetListing(const SubnetPlan& plan);

    std::uint32_t lineCount() const { return lineCount_; }
    bool empty() const { return lineCount_ == 0; }

    // The numeric host part of subnet i's network address (class host bits wide).
    std::uint32_t hostPart(std::uint32_t i) const { return i << shift_; }
    int classHostBits() const { return classHostBits_; }
    int subnetBits() const { return subnetBits_; }
    const std::array<std::string, 3>& octets() const { return octets_; }

    std::string line(std::uint32_t i) const; // without CR LF

    // Bytes the lines [first, first + count) take at most, with any line end.
    std::size_t maxBytes(std::uint32_t first, std::uint32_t count) const;
    // The exact size of the whole text.
    std::size_t textSize() const;

    // Writes the lines [first, first + count), each followed by CR LF, and returns the end.
    // The buffer must hold maxBytes(first, count) characters.
    char* write(char* out, std::uint32_t first, std::uint32_t count) const;
    char16_t* write(char16_t* out, std::uint32_t first, std::uint32_t count) const;
    // The same lines with the chosen line end; maxBytes holds for each.
    char* write(char* out, std::uint32_t first, std::uint32_t count, LineEnd lineEnd) const;

    std::string text() const; // the whole list

private:
    template <typename Char, LineEnd End = LineEnd::CrLf>
    Char* writeLines(Char* out, std::uint32_t first, std::uint32_t count) const;
    template <typename Char, LineEnd End, bool FixedWidth>
    Char* writeRuns(Char* out, std::uint32_t first, std::uint32_t end) const;
    int groups() const { return classHostBits_ / 8; } // octets of the host part
    std::size_t headLength(std::uint32_t high) const;

    std::array<std::string, 3> octets_;
    std::string prefix_; // the typed octets the class keeps, each followed by "."
    int classHostBits_ = 8;
    int subnetBits_ = 0;
    int shift_ = 0; // host bits below the subnet index
    std::uint32_t lineCount_ = 0;
};

} // namespace pelmora
