#pragma once
// Qt's own texts (the file dialog, a box's context menu, the standard buttons) in Simplified
// Chinese, like the rest of the interface, whatever language the system speaks.

class QCoreApplication;

namespace pelmora {

// Loads Qt's Simplified-Chinese translations from Qt's translations folder into app (on
// Debian they come with qt6-translations-l10n), and makes Simplified Chinese Qt's default
// locale. False when the translations are not there: Qt's texts then stay English.
bool installQtChineseTranslations(QCoreApplication& app);

} // namespace pelmora
