#pragma once
// pelmora-cli planfile: an address plan kept in a file, edited and shown from a shell.

namespace pelmora::cli {

class Output;
struct Invocation;

int runPlanfile(const Invocation& call, Output& out);

} // namespace pelmora::cli
