#pragma once
// The checks fuzz_cli makes of a whole run's output, built without the fuzzer's coverage
// instrumentation: a list of four million subnets is 80 MB, and the instrumented loops took
// seconds over it, past the time limit of a run.

#include <string_view>

namespace pelmora::fuzz {

bool outputIsValidUtf8(std::string_view text);
bool outputIsOneJsonDocument(std::string_view text);
// No control character but those allowed (C0, DEL, and C1 as UTF-8): nothing that can steer
// a terminal.
bool outputHasNoControls(std::string_view text, std::string_view allowed);

} // namespace pelmora::fuzz
