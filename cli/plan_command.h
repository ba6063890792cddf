#pragma once
// "plan" and "analyse": the planner's figures and list, as the saved report words them.

namespace pelmora::cli {

class Output;
struct Invocation;

int runPlan(const Invocation& call, Output& out);
int runAnalyse(const Invocation& call, Output& out);

} // namespace pelmora::cli
