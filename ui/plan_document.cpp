#include "ui/plan_document.h"

#include "core/plan_change.h"
#include "core/plan_file.h"
#include "core/plan_storage.h"

#include <QFile>
#include <QUndoCommand>
#include <QUndoStack>

#include <cstring>
#include <functional>

namespace pelmora {

// One edit on the stack: the core has made it already when it is pushed, so the first redo
// only tells the views.
class PlanCommand final : public QUndoCommand {
public:
    PlanCommand(PlanDocument& document, PlanChange change, const QString& text)
        : QUndoCommand(text), document_(document), change_(std::move(change)) {
        for (const PlanEdit& edit : change_.edits)
            at_.push_back(edit.at);
    }
    void redo() override {
        if (!first_) redoChange(document_.plan_, change_);
        first_ = false;
        document_.applied(at_);
    }
    void undo() override {
        undoChange(document_.plan_, change_);
        document_.applied(at_);
    }

private:
    PlanDocument& document_;
    PlanChange change_;
    std::vector<IpPrefix> at_;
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

void PlanDocument::applied(const std::vector<IpPrefix>& at) {
    lastEdited_ = at;
    emit edited();
}

void PlanDocument::replace(Plan plan, const QString& path, bool saved) {
    plan_ = std::move(plan);
    path_ = path;
    lastPlaced_.clear();
    undo_->clear();
    // A restored plan, or one made from a calculation, is not what any file holds.
    unsavedFromStart_ = !saved;
    diskHash_ = 0;
    emit reset();
    emit stateChanged();
}

bool PlanDocument::isModified() const {
    return !undo_->isClean() || unsavedFromStart_;
}

std::string PlanDocument::serialised() const {
    return writePlan(plan_);
}

void PlanDocument::remember(const std::string& bytes) {
    diskHash_ = hashOf(bytes);
}

std::optional<QString> PlanDocument::load(const QString& path) {
    auto bytes = readFileCapped(localPath(path), kMaxPlanFileBytes);
    if (const auto* error = std::get_if<StorageError>(&bytes)) return storageMessage(*error, path);
    auto read = readPlan(std::get<std::string>(bytes));
    if (const auto* problem = std::get_if<PlanFileProblem>(&read))
        return path + QStringLiteral("：") + QString::fromStdString(problem->message());
    replace(std::move(std::get<Plan>(read)), path, true);
    remember(std::get<std::string>(bytes));
    return std::nullopt;
}

std::optional<QString> PlanDocument::saveTo(const QString& path) {
    const std::string bytes = serialised();
    // A script editing the file holds its lock: the plan goes in after it, not under it.
    std::optional<PlanFileLock> lock;
    if (QFile::exists(path)) {
        auto locked = PlanFileLock::acquire(localPath(path), kMaxPlanFileBytes);
        if (auto* held = std::get_if<PlanFileLock>(&locked)) lock.emplace(std::move(*held));
    }
    const auto written = writeFileAtomically(localPath(path), bytes, false);
    if (const auto* error = std::get_if<StorageError>(&written))
        return storageMessage(*error, path);
    const bool otherFile = path != path_;
    path_ = path;
    remember(bytes);
    const bool wasUnsaved = unsavedFromStart_;
    unsavedFromStart_ = false;
    undo_->setClean();
    if (otherFile || wasUnsaved) emit stateChanged();
    return std::nullopt;
}

bool PlanDocument::changedOnDisk() const {
    if (path_.isEmpty() || diskHash_ == 0) return false;
    auto bytes = readFileCapped(localPath(path_), kMaxPlanFileBytes);
    // Gone or unreadable is changed too: saving puts it back.
    if (std::holds_alternative<StorageError>(bytes)) return true;
    return hashOf(std::get<std::string>(bytes)) != diskHash_;
}

} // namespace pelmora
