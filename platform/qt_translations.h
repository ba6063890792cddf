#pragma once
// Qt's own texts (the file dialog, a box's context menu, the standard buttons) in Simplified
// Chinese, like the rest of the interface, whatever language the system speaks.

class QCoreApplication;

namespace pelmora {

// Loads Qt's Simplified-Chinese translations from Qt's translations folder into app (on
// Debian they come with qt6-translations-l10n). False when they are not there: Qt's texts
// then stay English and nothing else changes.
bool installQtChineseTranslations(QCoreApplication& app);

} // namespace pelmora
