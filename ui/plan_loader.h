#pragma once
// Reads and checks plan files on threads of their own, so that the window paints and answers
// while a plan of 100,000 networks is read; what was read comes back on the window thread.
// A load started later, or cancel(), drops what the load before it reads.

#include "ui/plan_document.h"

#include <QObject>
#include <QString>

class QWidget;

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
    // comes first. Given a window about to be painted for the first time, the read waits for
    // that paint: on two cores it would slow the paint down, and the window is the first
    // thing wanted.
    void start(const QString& path, Done done, QWidget* firstPaintOf = nullptr);
    void cancel();
    bool busy() const { return wanted_ != 0; }
    QString path() const { return path_; } // the file being read; empty when none

private:
    struct Link;
    void read(std::uint64_t id, const QString& path);
    void finish(std::uint64_t id, Result result);

    std::shared_ptr<Link> link_; // what the reading threads hand their results to
    std::uint64_t lastId_ = 0;
    std::uint64_t wanted_ = 0;  // the load whose result is awaited; 0: none
    std::uint64_t reading_ = 0; // the load last handed to a thread
    QString path_;
    Done done_;
};

} // namespace pelmora
