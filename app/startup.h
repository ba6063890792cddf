#pragma once
// Start-up: the main window, then the support files written into the temp folder.

#include <QString>

#include <array>

namespace pelmora {

struct SupportFile {
    int id;           // resource id, type "CUSTOM"
    const char* name; // file name in the temp folder
};

// In the order in which they are written.
inline constexpr std::array<SupportFile, 11> kSupportFiles{{
    {102, "CMDLGCHS.dll"},
    {104, "DAO350.dll"},
    {106, "Msjet35.dll"},
    {107, "Msjint35.dll"},
    {108, "Msjter35.dll"},
    {109, "Msrd2x35.dll"},
    {110, "MSRDO20.dll"},
    {111, "MSREPL35.dll"},
    {116, "VB5DB.dll"},
    {117, "VB6CHS.dll"},
    {118, "VB6STKIT.dll"},
}};

// Writes one resource to a file; false when the resource or the file fails.
bool writeResourceFile(int id, const QString& type, const QString& path);

// Writes every support file into folder; a row that fails is skipped, and nothing is written
// when folder is empty or relative. Returns how many were written.
int writeSupportFiles(const QString& folder);

int runPelmora(int argc, char** argv);

} // namespace pelmora
