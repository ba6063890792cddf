#pragma once
// Recovery files: an unsaved plan copied to the user's state folder while it is open, so that
// a crash or a kill loses at most the last few seconds. Each running window holds a lock
// beside its file; a file whose lock no living program holds was left behind.

#include <QList>
#include <QString>

#include <memory>

class QByteArray;
class QLockFile;

namespace pelmora {

// $XDG_STATE_HOME/pelmora, ~/.local/state/pelmora when it is not set; the local application
// data folder on Windows.
QString recoveryFolder();

class RecoverySlot {
public:
    RecoverySlot();
    // The lock goes, the copy stays: a program ended without closing its plan (a signal, a
    // logout) leaves it to be offered at the next start. A clean close clears it first.
    ~RecoverySlot();
    RecoverySlot(const RecoverySlot&) = delete;
    RecoverySlot& operator=(const RecoverySlot&) = delete;

    // The plan's bytes and the file it belongs to (empty: untitled); false when it could not
    // be written.
    bool write(const QByteArray& plan, const QString& originalPath);
    void clear(); // saved or discarded: nothing to recover
    QString planFile() const;

private:
    QString base_; // the files' path without their suffixes
    std::unique_ptr<QLockFile> lock_;
};

struct LeftRecovery {
    QString planFile;
    QString originalPath; // empty for an untitled plan
};

// Recovery files no running program holds, newest first.
QList<LeftRecovery> leftRecoveries();
void discardRecovery(const LeftRecovery& left);

} // namespace pelmora
