#pragma once
// The subnets of a plan, streamed to the output in large chunks straight from the core's
// writers.

namespace pelmora {
class SubnetListing;
}

namespace pelmora::cli {

class Output;

// One address per line, with the output's line end.
void writeListText(Output& out, const pelmora::SubnetListing& list);

// A JSON array of address strings: ["192.168.1.0","192.168.1.32",...].
void writeListJson(Output& out, const pelmora::SubnetListing& list);

// One line per subnet: network, first host, last host and broadcast, separated by tabs.
void writeDetailsText(Output& out, const pelmora::SubnetListing& list);

// A JSON array of objects: [{"network":"192.168.1.0","firstHost":"192.168.1.1",
// "lastHost":"192.168.1.30","broadcast":"192.168.1.31"},...].
void writeDetailsJson(Output& out, const pelmora::SubnetListing& list);

} // namespace pelmora::cli
