#pragma once
// Reads and checks plan files on threads of their own, so that the window paints and answers
// while a plan of 100,000 networks is read; what was read comes back on the window thread.
// A load started later, or cancel(), drops what the load before it reads.

#include "ui/plan_document.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <thread>
#include <variant>
#include <vector>

namespace pelmora {

class PlanLoader final : public QObject {
public:
    using Result = std::variant<PlanFileRead, QString>; // the plan, or the message
    using Done = std::function<void(Result)>;

    explicit PlanLoader(QObject* parent = nullptr);
    // Waits for reads still under way (their results are dropped): no thread outlives it.
    ~PlanLoader() override;

    // done runs on this object's thread once path is read, unless another load or cancel()
    // comes first.
    void start(const QString& path, Done done);
    void cancel();
    bool busy() const { return wanted_ != 0; }
    QString path() const { return path_; } // the file being read; empty when none

private:
    struct Job {
        std::uint64_t id = 0;
        std::thread thread;
    };
    void finish(std::uint64_t id, Result result);

    std::vector<Job> jobs_;
    std::uint64_t lastId_ = 0;
    std::uint64_t wanted_ = 0; // the load whose result is awaited; 0: none
    QString path_;
    Done done_;
};

} // namespace pelmora
