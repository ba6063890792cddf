#include "ui/plan_document.h"

#include "core/plan_change.h"
#include "core/plan_file.h"
#include "core/plan_storage.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

#include <cerrno>
#include <cstring>
#include <functional>

namespace pelmora {

namespace {

// Taken before the file's bytes are read: a change made during the read differs from it.
FileSignature signatureOf(const QString& path) {
    FileSignature signature;
    signature.takenMs = QDateTime::currentMSecsSinceEpoch();
    const QFileInfo file(path);
    if (!file.exists()) return signature;
    signature.size = file.size();
    signature.modifiedMs = file.lastModified().toMSecsSinceEpoch();
    signature.changedMs = file.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch();
    return signature;
}

} // namespace

// One edit on the stack: the core has made it already when it is pushed, so the first redo
// only tells the views.
class PlanCommand final : public QUndoCommand {
public:
    PlanCommand(PlanDocument& document, PlanChange change, const QString& text)
        : QUndoCommand(text), document_(document), change_(std::move(change)) {
        for (const PlanEdit& edit : change_.edits) {
            at_.push_back(edit.at);
            gained_.push_back(usedChange(edit));
            lost_.push_back(U128{} - gained_.back());
        }
    }
    void redo() override {
        if (!first_) redoChange(document_.plan_, change_);
        first_ = false;
        document_.applied(at_, gained_);
    }
    void undo() override {
        undoChange(document_.plan_, change_);
        document_.applied(at_, lost_);
    }

private:
    PlanDocument& document_;
    PlanChange change_;
    std::vector<IpPrefix> at_;
    std::vector<U128> gained_, lost_; // assigned addresses, by the nodes above each edit
    bool first_ = true;
};

namespace {

std::size_t hashOf(const std::string& bytes) {
    return std::hash<std::string>{}(bytes) | 1; // never 0, which stands for none
}

QString storageMessage(const StorageError& error, const QString& path) {
    return QString::fromUtf8(error.chinese) + QStringLiteral(" ") + path + QStringLiteral("：") +
           QString::fromLocal8Bit(std::strerror(error.error));
}

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

PlanDocument::PlanDocument(QObject* parent) : QObject(parent), undo_(new QUndoStack(this)) {
    connect(undo_, &QUndoStack::cleanChanged, this, &PlanDocument::stateChanged);
}

std::optional<QString> PlanDocument::record(PlanResult result, const QString& text) {
    if (auto* refused = std::get_if<PlanEditRefusal>(&result)) {
        QString message = QString::fromStdString(refused->message.chinese);
        for (const Message& problem : refused->problems)
            message += QLatin1Char('\n') + QString::fromStdString(problem.chinese);
        return message;
    }
    auto& change = std::get<PlanChange>(result);
    lastPlaced_ = change.placed;
    if (change.empty()) return std::nullopt; // nothing to undo: freeing a free leaf
    undo_->push(new PlanCommand(*this, std::move(change), text));
    return std::nullopt;
}

void PlanDocument::applied(const std::vector<IpPrefix>& at, const std::vector<U128>& usedChanges) {
    lastEdited_ = at;
    lastUsedChanges_ = usedChanges;
    emit edited();
}

void PlanDocument::replace(Plan plan, const QString& path, bool saved) {
    ++planNumber_;
    plan_ = std::move(plan);
    path_ = path;
    lastPlaced_.clear();
    undo_->clear();
    // A restored plan, or one made from a calculation, is not what any file holds.
    unsavedFromStart_ = !saved;
    disk_ = {};
    emit reset();
    emit stateChanged();
}

bool PlanDocument::isModified() const {
    return !undo_->isClean() || unsavedFromStart_;
}

std::string PlanDocument::serialised() const {
    return writePlan(plan_);
}

std::variant<PlanFileRead, QString> PlanDocument::readFile(const QString& path) {
    DiskState disk{0, signatureOf(path)};
    auto bytes = readFileCapped(localPath(path), kMaxPlanFileBytes);
    if (const auto* error = std::get_if<StorageError>(&bytes)) return storageMessage(*error, path);
    auto read = readPlan(std::get<std::string>(bytes));
    if (const auto* problem = std::get_if<PlanFileProblem>(&read))
        return path + QStringLiteral("：") + QString::fromStdString(problem->message());
    disk.hash = hashOf(std::get<std::string>(bytes));
    return PlanFileRead{std::move(std::get<Plan>(read)), disk};
}

void PlanDocument::adopt(PlanFileRead read, const QString& path) {
    replace(std::move(read.plan), path, true);
    disk_ = read.disk;
}

std::optional<QString> PlanDocument::load(const QString& path) {
    auto read = readFile(path);
    if (auto* problem = std::get_if<QString>(&read)) return *problem;
    adopt(std::move(std::get<PlanFileRead>(read)), path);
    return std::nullopt;
}

std::optional<QString> PlanDocument::saveTo(const QString& path) {
    const Stamp when = stamp();
    auto written = writeFile(plan_, path, {});
    if (auto* problem = std::get_if<QString>(&written)) return *problem;
    saved(path, std::get<DiskState>(written), when);
    return std::nullopt;
}

PlanDocument::Stamp PlanDocument::stamp() const {
    return {planNumber_, undo_->index()};
}

std::variant<DiskState, QString>
PlanDocument::writeFile(const Plan& plan, const QString& path,
                        const std::function<bool(int)>& keepGoing) {
    // Making the text is about a third of the work, putting it on the disk the rest.
    constexpr int kMade = 300, kWhole = 1000;
    const std::string bytes = writePlan(plan);
    if (keepGoing && !keepGoing(kMade))
        return storageMessage(StorageError{"无法保存", "cannot save", ECANCELED}, path);
    // A script editing the file holds its lock: the plan goes in after it, not under it.
    std::optional<PlanFileLock> lock;
    if (QFile::exists(path)) {
        auto locked = PlanFileLock::acquire(localPath(path), kMaxPlanFileBytes);
        if (auto* held = std::get_if<PlanFileLock>(&locked)) lock.emplace(std::move(*held));
    }
    std::function<bool(std::size_t)> progress;
    if (keepGoing)
        progress = [&](std::size_t done) {
            return keepGoing(kMade + static_cast<int>(static_cast<double>(done) /
                                                      static_cast<double>(bytes.size()) *
                                                      (kWhole - kMade)));
        };
    const auto written = writeFileAtomically(localPath(path), bytes, false, progress);
    if (const auto* error = std::get_if<StorageError>(&written))
        return storageMessage(*error, path);
    // Still under the lock: no script can have changed it since.
    return DiskState{hashOf(bytes), signatureOf(path)};
}

void PlanDocument::saved(const QString& path, const DiskState& disk, Stamp when) {
    if (when.plan != planNumber_) return; // another plan is open now; the file is not its own
    const bool otherFile = path != path_;
    path_ = path;
    disk_ = disk;
    const bool wasUnsaved = unsavedFromStart_;
    if (undo_->index() == when.step) {
        unsavedFromStart_ = false;
        undo_->setClean();
    } else {
        // Edited while it was being written: what the window shows is not what the file holds.
        undo_->resetClean();
    }
    if (otherFile || wasUnsaved) emit stateChanged();
}

bool PlanDocument::changedOnDisk() const {
    if (path_.isEmpty() || disk_.hash == 0) return false;
    const FileSignature now = signatureOf(path_);
    if (provenUnchanged(disk_.signature, now)) return false;
    // Gone or unreadable is changed too: saving puts it back.
    if (hashOnDisk() != disk_.hash) return true;
    disk_.signature = now; // the same bytes: from now on, their times may prove it
    return false;
}

std::size_t PlanDocument::hashOnDisk() const {
    if (path_.isEmpty()) return 0;
    auto bytes = readFileCapped(localPath(path_), kMaxPlanFileBytes);
    if (std::holds_alternative<StorageError>(bytes)) return 0;
    return hashOf(std::get<std::string>(bytes));
}

} // namespace pelmora
