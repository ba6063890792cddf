#include "platform/system.h"

#include "platform/text_encoding.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>
#include <QWidget>

#include <cerrno>
#include <optional>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pelmora {

namespace {

class LazyText final : public QMimeData {
public:
    explicit LazyText(std::function<QString()> render) : render_(std::move(render)) {}
    QStringList formats() const override { return {plainText()}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == plainText(); }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override {
        return mimeType == plainText() ? QVariant(render_()) : QVariant();
    }

private:
    static QString plainText() { return QStringLiteral("text/plain"); }
    std::function<QString()> render_;
};

} // namespace

void setClipboardText(std::function<QString()> render) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(new LazyText(std::move(render)));
}

void setClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString tempFolderPath() {
#ifndef Q_OS_WIN
    // Qt reads a relative TMPDIR against the working folder, which is no place for them.
    const QString configured = qEnvironmentVariable("TMPDIR");
    if (!configured.isEmpty() && QDir::isRelativePath(configured)) return {};
#endif
    // Qt answers "" for a TMPDIR that does not exist; a file, or a folder that takes no
    // files, is no temp folder either.
    const QString path = QDir::tempPath();
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isAbsolute() || !folder.isDir() || !folder.isWritable())
        return {};
    return QDir::toNativeSeparators(path) + QDir::separator();
}

std::optional<QByteArray> resourceData(int id, const QString& type) {
    QFile file(QStringLiteral(":/%1/%2").arg(type).arg(id));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

namespace {

#ifndef Q_OS_WIN
QString systemErrorText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The name under which the system keeps the file: in the locale's character set (GBK under
// a Chinese GBK locale), so that a terminal or file manager in that locale shows it rightly.
// The folder stays as Qt names folders; a name the character set cannot hold stays UTF-8.
QByteArray nativePath(const QString& path) {
    const QFileInfo file(path);
    const std::optional<QByteArray> name = TextEncoder().encode(file.fileName().toStdString());
    if (!name || name->isEmpty()) return QFile::encodeName(path);
    return QFile::encodeName(file.path()) + '/' + *name;
}
#endif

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
    if (std::rename(QFile::encodeName(from).constData(), nativePath(to).constData()) == 0)
        return true;
    if (error) *error = systemErrorText();
    return false;
#endif
}

// The bytes reach the disk before the name points at them: after a crash the name holds the
// old file or the new one, never an empty or cut one.
bool syncToDisk(QFile& file, QString* error) {
#ifdef Q_OS_WIN
    if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())))) return true;
    if (error) *error = QStringLiteral("无法写入磁盘");
    return false;
#else
    if (::fsync(file.handle()) == 0) return true;
    if (error) *error = systemErrorText();
    return false;
#endif
}

// Makes the rename itself survive a crash. The file is in place by now, so a folder that
// cannot be synced (some file systems refuse) is no failure of the save.
void syncFolder(const QString& folder) {
#ifndef Q_OS_WIN
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder); // MoveFileEx with MOVEFILE_WRITE_THROUGH has flushed the folder
#endif
}

// A hidden name beside the target that no file has yet.
QString stagingName(const QFileInfo& target) {
    return target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.') +
           QString::number(QRandomGenerator::global()->generate(), 36);
}

// The file being written, created afresh: the system gives it the mode of any new file, 0666
// less the umask. On Linux it has no name until it is complete (O_TMPFILE), so a crash, a
// kill or a power cut while it is written leaves nothing behind; where the file system has no
// unnamed files (or /proc, through which one is named), it has a hidden name from the start.
bool createStagingFile(QFile& staging, bool& unnamed, const QFileInfo& target, QString* error) {
#ifdef O_TMPFILE
    if (QFileInfo::exists(QStringLiteral("/proc/self/fd"))) {
        const int fd = ::open(QFile::encodeName(target.absolutePath()).constData(),
                              O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            unnamed = staging.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
            if (unnamed) return true;
            ::close(fd);
        }
    }
#endif
    unnamed = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        staging.setFileName(stagingName(target));
        if (staging.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
        if (!QFileInfo::exists(staging.fileName())) break; // not a clash of names: give up
    }
    if (error) *error = staging.errorString();
    return false;
}

// Gives the complete unnamed file its hidden name beside the target, to be renamed from.
std::optional<QString> nameStagingFile(const QFile& staging, const QFileInfo& target,
                                       QString* error) {
#ifndef Q_OS_WIN
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(staging.handle());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = stagingName(target);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(name).constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno != EEXIST) break;
    }
    if (error) *error = systemErrorText();
#else
    Q_UNUSED(staging);
    Q_UNUSED(target);
    Q_UNUSED(error);
#endif
    return std::nullopt;
}

// A file saved over keeps who may read it: a private report stays private. Only the
// permission bits pass on, never set-id bits; a link under the name counts as no file.
bool keepPermissions(QFile& staging, const QFileInfo& target) {
#ifdef Q_OS_WIN
    return !target.isFile() || target.isSymLink() || staging.setPermissions(target.permissions());
#else
    struct stat existing {};
    if (::lstat(nativePath(target.absoluteFilePath()).constData(), &existing) != 0 ||
        !S_ISREG(existing.st_mode))
        return true;
    return ::fchmod(staging.handle(), existing.st_mode & 0777) == 0;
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
    QFile staging;
    bool unnamed = false;
    if (!createStagingFile(staging, unnamed, target, error)) return false;
    const auto giveUp = [&staging, unnamed, error] {
        if (error && error->isEmpty()) *error = staging.errorString();
        staging.close();
        if (!unnamed) staging.remove(); // an unnamed one goes with its last handle
        return false;
    };
    if (!keepPermissions(staging, target)) return giveUp();
    errno = 0;
    if (!write(staging) || !staging.flush()) {
        const int systemError = errno;
        if (error) *error = writeFailure(staging, systemError);
        return giveUp();
    }
    if (!syncToDisk(staging, error)) return giveUp();
    QString staged = staging.fileName();
    if (unnamed) {
        const auto name = nameStagingFile(staging, target, error);
        if (!name) return giveUp();
        staged = *name;
    }
    staging.close();
    if (staging.error() != QFileDevice::NoError) {
        QFile::remove(staged);
        return giveUp();
    }
    if (!replaceFile(staged, target.absoluteFilePath(), error)) {
        QFile::remove(staged);
        return false;
    }
    syncFolder(target.absolutePath());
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
