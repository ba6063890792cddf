#pragma once
// Reads and checks plan files on threads of their own, so that the window paints and answers
// while a plan of 100,000 networks is read; what was read comes back on the window thread.
// A load started later, or cancel(), drops what the load before it reads.

#include "ui/plan_document.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

namespace pelmora {

class PlanLoader final : public QObject {
public:
    using Result = std::variant<PlanFileRead, QString>; // the plan, or the message
    using Done = std::function<void(Result)>;

    explicit PlanLoader(QObject* parent = nullptr);
    // A read still under way is left to end on its own (a pipe may never give its bytes),
    // and what it reads goes nowhere.
    ~PlanLoader() override;

    // done runs on this object's thread once path is read, unless another load or cancel()
    // comes first.
    void start(const QString& path, Done done);
    void cancel();
    bool busy() const { return wanted_ != 0; }
    QString path() const { return path_; } // the file being read; empty when none

private:
    struct Link;
    void finish(std::uint64_t id, Result result);

    std::shared_ptr<Link> link_; // what the reading threads hand their results to
    std::uint64_t lastId_ = 0;
    std::uint64_t wanted_ = 0; // the load whose result is awaited; 0: none
    QString path_;
    Done done_;
};

} // namespace pelmora
