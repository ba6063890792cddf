#include "desktop.h"

#include <QDesktopServices>
#include <QProcess>

namespace pelmora {

bool SystemDesktop::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::openTextFile(const QString& absolutePath) {
#ifdef Q_OS_WIN
    // Notepad reads the encodings the report is written in; the path is one argument.
    return QProcess::startDetached(QStringLiteral("notepad.exe"), {absolutePath});
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
#endif
}

} // namespace pelmora
