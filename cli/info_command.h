#pragma once
// "info": what an address, or an address with its prefix length, is.

namespace pelmora::cli {

class Output;
struct Invocation;

int runInfo(const Invocation& call, Output& out);

} // namespace pelmora::cli
