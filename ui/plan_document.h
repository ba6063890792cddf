#pragma once
// The plan a window edits: the plan itself, its one undo stack, the file it belongs to and what
// that file held when it was last read or written, so that a change made on disk by someone
// else is noticed.

// moc reads no further than the Qt it needs: the standard headers behind the core trip it.
#ifndef Q_MOC_RUN
#include "core/plan.h"
#include "core/plan_edits.h"
#endif

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class QUndoStack;

namespace pelmora {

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

    // A new plan in place of this one: empty, or the one given (restored or made elsewhere),
    // belonging to path (empty: untitled). A plan given is unsaved unless saved is true.
    void replace(Plan plan, const QString& path, bool saved);

    QString path() const { return path_; }
    bool isModified() const;

    // Reading and writing the file; the message when it fails, in the program's words.
    std::optional<QString> load(const QString& path);
    std::optional<QString> saveTo(const QString& path);
    // True when the file on disk is no longer what this plan was read from or saved as.
    bool changedOnDisk() const;
    // The bytes the plan is saved as.
    std::string serialised() const;

signals:
    void edited();       // lastEdited() says where
    void reset();        // a whole new plan
    void stateChanged(); // modified or not, another file
private:
    friend class PlanCommand;
    void applied(const std::vector<IpPrefix>& at);
    void remember(const std::string& bytes);

    Plan plan_;
    QUndoStack* undo_ = nullptr;
    QString path_;
    std::size_t diskHash_ = 0; // of the bytes last read or written; 0: none
    bool unsavedFromStart_ = false;
    std::vector<IpPrefix> lastEdited_;
    std::vector<IpPrefix> lastPlaced_;
};

} // namespace pelmora
