#pragma once
// "mask": one subnet mask in any of its three forms turned into all three.

namespace pelmora::cli {

class Output;
struct Invocation;

int runMask(const Invocation& call, Output& out);

} // namespace pelmora::cli
