#pragma once
// A prefix split as the lines of a list view: one subnet a line in CIDR form, made when it is
// read. A list holds at most kMaxListedLines of them: more than any screen or file can use.

#include "core/prefix_split.h"
#include "ui/subnet_lines.h"

namespace pelmora {

inline constexpr std::uint64_t kMaxListedLines = std::uint64_t{1} << 62;

class SplitLines final : public SubnetLines {
public:
    explicit SplitLines(PrefixSplit split) : split_(std::move(split)) {}
    const PrefixSplit& split() const { return split_; }

    std::uint64_t lineCount() const override;
    QString line(std::uint64_t index) const override;
    std::size_t maxChars(std::uint64_t first, std::uint64_t count) const override;
    char16_t* write(char16_t* out, std::uint64_t first, std::uint64_t count) const override;
    QString details(std::uint64_t index) const override;
    LineSearch findHolder(const QString& address) const override;
    std::string csvHeader() const override;
    std::size_t csvMaxBytes(std::uint64_t count) const override;
    char* writeCsvRows(char* out, std::uint64_t first, std::uint64_t count) const override;

private:
    PrefixSplit split_;
};

} // namespace pelmora
