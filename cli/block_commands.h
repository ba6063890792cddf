#pragma once
// The commands on sets of addresses as CIDR blocks.

namespace pelmora::cli {

class Output;
struct Invocation;

int runAggregate(const Invocation& call, Output& out); // aggregate [PREFIX...]
int runRange(const Invocation& call, Output& out);     // range FIRST LAST
int runExclude(const Invocation& call, Output& out);   // exclude PREFIX [SUB...]
int runContains(const Invocation& call, Output& out);  // contains PREFIX [ADDRESS|PREFIX...]

} // namespace pelmora::cli
