#pragma once
// Who makes Pelmora and where it lives on the web: the one place to change them. The web
// address itself is a build setting, PELMORA_WEB_ADDRESS.

#include "core/web_address.h"

#include "core/pelmora_version.h"

namespace pelmora::brand {

inline constexpr const char* kMakerName = "墨桥工作室";
inline constexpr const char* kMakerEmail = "support@pelmora.example";
inline constexpr const char* kWebAddress = PELMORA_WEB_ADDRESS;
inline constexpr const char* kVersionFileUrl = PELMORA_WEB_ADDRESS "/update/pelmora.txt";
inline constexpr const char* kDownloadPagePath = "/?p=223";

// The name with the version, as the caption, the report and the information frame show it.
inline constexpr const char* kCaption = "Pelmora v" PELMORA_VERSION;
inline constexpr const char* kNameAndVersion = "Pelmorav" PELMORA_VERSION;
inline constexpr const char* kVersionText = "Version：" PELMORA_VERSION "   Build " PELMORA_BUILD;
inline constexpr int kVersionCode = version::kCode;

} // namespace pelmora::brand
