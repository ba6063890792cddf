#pragma once
// "bin" and "dec": the number converter, decimal to binary and back.

namespace pelmora::cli {

class Output;
struct Invocation;

int runBin(const Invocation& call, Output& out); // decimal in, binary out
int runDec(const Invocation& call, Output& out); // binary in, decimal out

} // namespace pelmora::cli
