#include "platform/desktop.h"

#include <QDesktopServices>
#include <QProcess>

namespace pelmora {

bool SystemDesktop::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::openTextFile(const QString& absolutePath, QString* reason) {
#ifdef Q_OS_WIN
    // Notepad reads the encodings the report is written in; the path is one argument.
    QProcess notepad;
    notepad.setProgram(QStringLiteral("notepad.exe"));
    notepad.setArguments({absolutePath});
    if (notepad.startDetached()) return true;
    if (reason) *reason = notepad.errorString();
    return false;
#else
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath))) return true;
    // The desktop says no more than that.
    if (reason) *reason = QStringLiteral("系统中没有可以打开文本文件的程序");
    return false;
#endif
}

} // namespace pelmora
