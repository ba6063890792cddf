#pragma once
// The plan a window edits: the plan itself, its one undo stack, the file it belongs to and what
// that file held when it was last read or written, so that a change made on disk by someone
// else is noticed.

// moc reads no further than the Qt it needs: the standard headers behind the core trip it.
#ifndef Q_MOC_RUN
#include "core/plan.h"
#include "core/plan_edits.h"
#include "core/plan_storage.h"
#endif

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QUndoStack;

namespace pelmora {

// What a plan file held when it was read or written: a hash of its bytes (0: none), and its
// size and times then.
struct DiskState {
    std::size_t hash = 0;
    FileSignature signature;
};

// A plan file read and checked but not yet shown; made on any thread.
struct PlanFileRead {
    Plan plan;
    DiskState disk;
};

class PlanDocument : public QObject {
    Q_OBJECT
public:
    explicit PlanDocument(QObject* parent = nullptr);

    const Plan& plan() const { return plan_; }
    // For the core's edits only: their result goes to record() at once.
    Plan& planForEdit() { return plan_; }
    QUndoStack& undoStack() { return *undo_; }

    // An edit the core has made becomes an undo step of that text; a refusal is returned as
    // its message (with the import's problems, one a line) and nothing changes.
    std::optional<QString> record(PlanResult result, const QString& text);
    // The blocks the last recorded edit placed (next, VLSM, import).
    const std::vector<IpPrefix>& lastPlaced() const { return lastPlaced_; }
    // The prefixes the edit just made, undone or redone touched: for the views.
    const std::vector<IpPrefix>& lastEdited() const { return lastEdited_; }
    // For each of those, what the nodes above it gained in assigned addresses (modulo 2^128).
    const std::vector<U128>& lastUsedChanges() const { return lastUsedChanges_; }

    // A new plan in place of this one: empty, or the one given (restored or made elsewhere),
    // belonging to path (empty: untitled). A plan given is unsaved unless saved is true.
    void replace(Plan plan, const QString& path, bool saved);

    QString path() const { return path_; }
    bool isModified() const;

    // Reading and writing the file; the message when it fails, in the program's words.
    std::optional<QString> load(const QString& path);
    // load() in two halves: the file read and checked (on any thread, touching no document),
    // then taken in place of the plan open.
    static std::variant<PlanFileRead, QString> readFile(const QString& path);
    void adopt(PlanFileRead read, const QString& path);
    std::optional<QString> saveTo(const QString& path);
    // saveTo() in two halves. A copy of the plan written under the file's lock (on any
    // thread, touching no document): the written bytes' hash, or the message. keepGoing hears
    // the progress in thousandths and may stop the write, which leaves the file as it was.
    // Then the document told, with the stamp() it had when the copy was made.
    struct Stamp {
        std::uint64_t plan = 0; // which plan: a new one, opened or made, is another
        int step = 0;           // where on the undo stack
    };
    Stamp stamp() const;
    static std::variant<DiskState, QString> writeFile(const Plan& plan, const QString& path,
                                                      const std::function<bool(int)>& keepGoing);
    void saved(const QString& path, const DiskState& disk, Stamp when);
    // True when the file on disk is no longer what this plan was read from or saved as.
    bool changedOnDisk() const;
    // What the file holds now, as a hash (0: none, or unreadable).
    std::size_t hashOnDisk() const;
    // The bytes the plan is saved as.
    std::string serialised() const;

signals:
    void edited();       // lastEdited() says where
    void reset();        // a whole new plan
    void stateChanged(); // modified or not, another file
private:
    friend class PlanCommand;
    void applied(const std::vector<IpPrefix>& at, const std::vector<U128>& usedChanges);

    Plan plan_;
    QUndoStack* undo_ = nullptr;
    QString path_;
    // The file as last read or written, or as last found unchanged (its signature then).
    mutable DiskState disk_;
    std::uint64_t planNumber_ = 0; // counts replace()
    bool unsavedFromStart_ = false;
    std::vector<IpPrefix> lastEdited_;
    std::vector<U128> lastUsedChanges_;
    std::vector<IpPrefix> lastPlaced_;
};

} // namespace pelmora
