#include "cli/block_output.h"

#include "cli/json.h"
#include "cli/output.h"

namespace pelmora::cli {

BlockOutput::BlockOutput(Output& out, std::string_view command, bool json)
    : out_(out), json_(json) {
    if (!json_) return;
    out_.put(JsonObject().add("command", command).open());
    out_.put("\"blocks\":[");
}

void BlockOutput::operator()(const IpPrefix& block) {
    // A prefix and its quotes, comma and line end fit in 50 bytes; nothing in it needs escaping.
    char* to = out_.reserve(kMaxPrefixText + 4);
    if (json_) {
        if (count_ != 0) *to++ = ',';
        *to++ = '"';
        to = writePrefix(to, block);
        *to++ = '"';
    } else {
        to = writePrefix(to, block);
        if (out_.crlf()) *to++ = '\r';
        *to++ = '\n';
    }
    out_.commit(to);
    ++count_;
}

void BlockOutput::finish() {
    if (json_) out_.put("]}\n");
}

} // namespace pelmora::cli
