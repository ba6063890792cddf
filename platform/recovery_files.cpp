/*
 * Keeps each running window's recovery copy in a numbered slot under recoveryFolder. A slot is
 * three files sharing one base: recovery-N.pelplan, recovery-N.path and recovery-N.lock.
 * RecoverySlot claims the first slot whose plan file is absent and whose lock it can take, and
 * holds that lock until it is destroyed. leftRecoveries treats a plan file as left behind when its
 * lock can be taken.
 */
#include "platform/recovery_files.h"

#include "platform/system.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

namespace pelmora {

namespace {

constexpr const char* kPlanSuffix = ".pelplan";
constexpr const char* kPathSuffix = ".path"; // the file the plan belongs to, UTF-8
constexpr const char* kLockSuffix = ".lock";
// Slots run from 1 to 64. When none is free, the slot holds no lock, and write, clear and planFile
// do nothing.
constexpr int kMaxSlots = 64;

QString suffixed(const QString& base, const char* suffix) {
    return base + QLatin1String(suffix);
}

// A lock judged by its holder only: alive or gone, however old.
std::unique_ptr<QLockFile> tryLock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path);
    // A stale time of 0 stops age from making the lock stale. tryLock(0) answers at once instead
    // of waiting.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

} // namespace

QString recoveryFolder() {
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/recovery");
#else
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state)) state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/pelmora");
#endif
}

RecoverySlot::RecoverySlot() {
    const QString folder = recoveryFolder();
    if (!QDir().mkpath(folder)) return;
    // The first name no living program holds and no left file uses.
    for (int slot = 1; slot <= kMaxSlots && !lock_; ++slot) {
        const QString base = folder + QStringLiteral("/recovery-%1").arg(slot);
        // A plan file already in place belongs to a run that ended without clearing it, so its
        // slot is skipped and the file is left to be offered.
        if (QFile::exists(suffixed(base, kPlanSuffix))) continue;
        lock_ = tryLock(suffixed(base, kLockSuffix));
        if (lock_) base_ = base;
    }
}

RecoverySlot::~RecoverySlot() = default;

bool RecoverySlot::write(const QByteArray& plan, const QString& originalPath) {
    if (!lock_) return false;
    // The path file is written before the plan, so a plan file has its path file beside it from
    // the first write.
    return writeFileAtomically(suffixed(base_, kPathSuffix), originalPath.toUtf8()) &&
           writeFileAtomically(suffixed(base_, kPlanSuffix), plan);
}

void RecoverySlot::clear() {
    if (!lock_) return;
    QFile::remove(suffixed(base_, kPlanSuffix));
    QFile::remove(suffixed(base_, kPathSuffix));
}

QString RecoverySlot::planFile() const {
    return lock_ ? suffixed(base_, kPlanSuffix) : QString();
}

QList<LeftRecovery> leftRecoveries() {
    QList<LeftRecovery> left;
    const QDir folder(recoveryFolder());
    // QDir::Time sorts the newest files first.
    const auto files =
        folder.entryInfoList({QStringLiteral("recovery-*.pelplan")}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        // Strips ".pelplan" from the name: ".../recovery-3.pelplan" becomes ".../recovery-3".
        const QString base = path.left(path.size() - int(qstrlen(kPlanSuffix)));
        // Held by a running program: its plan is not left behind.
        if (!tryLock(suffixed(base, kLockSuffix))) continue;
        QFile original(suffixed(base, kPathSuffix));
        QString originalPath;
        if (original.open(QIODevice::ReadOnly))
            originalPath = QString::fromUtf8(original.read(64 * 1024));
        left.append({path, originalPath});
    }
    return left;
}

void discardRecovery(const LeftRecovery& left) {
    // Removes the plan and its path file but not the lock file.
    const QString base = left.planFile.left(left.planFile.size() - int(qstrlen(kPlanSuffix)));
    QFile::remove(left.planFile);
    QFile::remove(suffixed(base, kPathSuffix));
}

} // namespace pelmora
