#include "ui/plan_loader.h"

#include "platform/first_paint.h"

#include <QTimer>

#include <mutex>
#include <thread>

namespace pelmora {

// The loader as long as it lives, for threads that may outlive it: a result is posted to it
// under the mutex, so it cannot go away in the middle of the post.
struct PlanLoader::Link {
    std::mutex mutex;
    PlanLoader* loader = nullptr;
};

PlanLoader::PlanLoader(QObject* parent) : QObject(parent), link_(std::make_shared<Link>()) {
    link_->loader = this;
}

PlanLoader::~PlanLoader() {
    // A result posted before this dies with the object, unread.
    const std::lock_guard<std::mutex> lock(link_->mutex);
    link_->loader = nullptr;
}

void PlanLoader::start(const QString& path, Done done, QWidget* firstPaintOf) {
    const std::uint64_t id = ++lastId_;
    wanted_ = id;
    path_ = path;
    done_ = std::move(done);
    const auto begin = [this, id, path] {
        if (id != wanted_ || id == reading_) return;
        reading_ = id;
        read(id, path);
    };
    if (!firstPaintOf) return begin();
    // Or after a moment without that paint: a window shown minimised is not painted.
    constexpr int kLongestWaitMs = 500;
    afterFirstPaint(firstPaintOf, begin);
    QTimer::singleShot(kLongestWaitMs, this, begin);
}

void PlanLoader::read(std::uint64_t id, const QString& path) {
    std::thread([link = link_, id, path] {
        auto result = std::make_shared<Result>(PlanDocument::readFile(path));
        const std::lock_guard<std::mutex> lock(link->mutex);
        if (PlanLoader* loader = link->loader)
            QMetaObject::invokeMethod(
                loader, [loader, id, result] { loader->finish(id, std::move(*result)); },
                Qt::QueuedConnection);
    }).detach();
}

void PlanLoader::cancel() {
    wanted_ = 0;
    path_.clear();
    done_ = {};
}

void PlanLoader::finish(std::uint64_t id, Result result) {
    if (id != wanted_) return; // opened another file, closed or cancelled meanwhile
    Done done = std::move(done_);
    cancel();
    done(std::move(result));
}

} // namespace pelmora
