#pragma once
// "vlsm": subnets sized by host needs out of one IPv4 prefix.

namespace pelmora::cli {

class Output;
struct Invocation;

int runVlsm(const Invocation& call, Output& out);

} // namespace pelmora::cli
