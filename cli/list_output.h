#pragma once
// The subnet list of a plan, streamed to the output in large chunks straight from the core's
// line writer.

namespace pelmora {
class SubnetListing;
}

namespace pelmora::cli {

class Output;

// One address per line, with the output's line end.
void writeListText(Output& out, const pelmora::SubnetListing& list);

// A JSON array of address strings: ["192.168.1.0","192.168.1.32",...].
void writeListJson(Output& out, const pelmora::SubnetListing& list);

} // namespace pelmora::cli
