#pragma once
// The new-version prompt's objectNames; the prompt and the tests share this table.

namespace pelmora::new_version_prompt_names {

inline constexpr const char* window = "Form4";
inline constexpr const char* question = "Label1";
inline constexpr const char* download = "Command1";
inline constexpr const char* cancel = "Command2";

} // namespace pelmora::new_version_prompt_names
