#include "ui/plan_loader.h"

#include <algorithm>
#include <memory>

namespace pelmora {

PlanLoader::PlanLoader(QObject* parent) : QObject(parent) {}

PlanLoader::~PlanLoader() {
    // A result posted meanwhile dies with this object, unread.
    for (Job& job : jobs_)
        job.thread.join();
}

void PlanLoader::start(const QString& path, Done done) {
    const std::uint64_t id = ++lastId_;
    wanted_ = id;
    path_ = path;
    done_ = std::move(done);
    jobs_.push_back({id, std::thread([this, id, path] {
                         auto result = std::make_shared<Result>(PlanDocument::readFile(path));
                         // This object outlives the thread (its destructor joins it), so the
                         // post always has a receiver.
                         QMetaObject::invokeMethod(
                             this, [this, id, result] { finish(id, std::move(*result)); },
                             Qt::QueuedConnection);
                     })});
}

void PlanLoader::cancel() {
    wanted_ = 0;
    path_.clear();
    done_ = {};
}

void PlanLoader::finish(std::uint64_t id, Result result) {
    const auto job =
        std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& each) { return each.id == id; });
    if (job != jobs_.end()) {
        job->thread.join(); // it ends right after posting
        jobs_.erase(job);
    }
    if (id != wanted_) return; // opened another file, closed or cancelled meanwhile
    Done done = std::move(done_);
    cancel();
    done(std::move(result));
}

} // namespace pelmora
