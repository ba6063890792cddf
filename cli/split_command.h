#pragma once
// "split": a prefix split into at least a wanted number of equal subnets, figures and list.

namespace pelmora::cli {

class Output;
struct Invocation;

int runSplit(const Invocation& call, Output& out);

} // namespace pelmora::cli
