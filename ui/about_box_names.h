#pragma once
// The About box's objectNames, by what each control holds; the box and the tests share this
// table.

namespace pelmora::about_box_names {

inline constexpr const char* window = "frmAbout";
inline constexpr const char* icon = "picIcon";
inline constexpr const char* title = "lblTitle";
inline constexpr const char* version = "lblVersion";
inline constexpr const char* description = "lblDescription";
inline constexpr const char* rule = "Line1"; // both strokes, told apart by "index"
inline constexpr const char* email = "Label1";
inline constexpr const char* web = "Label2";
inline constexpr const char* disclaimer = "lblDisclaimer";
inline constexpr const char* checkForUpdate = "Command2";
inline constexpr const char* ok = "Command3";

} // namespace pelmora::about_box_names
