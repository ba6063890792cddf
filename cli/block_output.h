#pragma once
// Blocks written as they come: one CIDR prefix a line, or a JSON document whose "blocks" array
// is streamed.

#include "core/ip_prefix.h"

#include <string_view>

namespace pelmora::cli {

class Output;

class BlockOutput {
public:
    // command names the JSON document; json chooses it over lines of text.
    BlockOutput(Output& out, std::string_view command, bool json);
    void operator()(const IpPrefix& block);
    void finish(); // closes the JSON document; nothing for text
    std::uint64_t count() const { return count_; }

private:
    Output& out_;
    bool json_;
    std::uint64_t count_ = 0;
};

} // namespace pelmora::cli
