#include "system.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryFile>
#include <QWidget>

#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cstdio>
#include <cstring>
#endif

namespace pelmora {

void yieldToEvents() {
    QCoreApplication::processEvents();
}

void setClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString TempFolderPath() {
    return QDir::toNativeSeparators(QDir::tempPath()) + QDir::separator();
}

std::optional<QByteArray> resourceData(int id, const QString& type) {
    QFile file(QStringLiteral(":/%1/%2").arg(type).arg(id));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

namespace {

// Renames over the target itself: a link under that name is replaced, not followed.
bool replaceFile(const QString& from, const QString& to, QString* error) {
#ifdef Q_OS_WIN
    if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(to).utf16()),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (error) *error = QStringLiteral("无法替换文件");
    return false;
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
#endif
}

// Why writing the file failed. A short write (the disk filling up within a block) leaves
// Qt's error at NoError, "Unknown error"; the system's error number then says why.
QString writeFailure(const QFileDevice& file, int systemError) {
#ifndef Q_OS_WIN
    if (file.error() == QFileDevice::NoError && systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
#else
    Q_UNUSED(systemError);
#endif
    return file.errorString();
}

} // namespace

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                         QString* error) {
    const QFileInfo target(path);
    QTemporaryFile staging(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                           QStringLiteral(".XXXXXX"));
    if (!staging.open()) {
        if (error) *error = staging.errorString();
        return false;
    }
    errno = 0;
    if (!write(staging) || !staging.flush()) {
        const int systemError = errno;
        if (error) *error = writeFailure(staging, systemError);
        return false;
    }
    // A new file gets the usual permissions, not the private ones of a temporary file.
    staging.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    staging.close();
    if (staging.error() != QFileDevice::NoError) {
        if (error) *error = staging.errorString();
        return false;
    }
    if (!replaceFile(staging.fileName(), target.absoluteFilePath(), error)) return false;
    staging.setAutoRemove(false); // it is the target now
    return true;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    return writeFileAtomically(
        path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

void keepOnTop(QWidget* window) {
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

} // namespace pelmora
