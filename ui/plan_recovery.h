#pragma once
// Keeps a copy of an unsaved plan in the recovery folder a few seconds after each change, and
// removes it once the plan is saved, discarded or closed cleanly.

#include <QObject>

#include <memory>

class QTimer;

namespace pelmora {

class PlanDocument;
class RecoverySlot;

class PlanRecovery final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 2000; // well within the promised 10 s, and calm while typing

    explicit PlanRecovery(PlanDocument& document, QObject* parent = nullptr);
    ~PlanRecovery() override;

    QString planFile() const; // where the copy goes
    void writeNow();          // the copy as the plan is now, or none when it is saved

private:
    void changed();

    PlanDocument& document_;
    std::unique_ptr<RecoverySlot> slot_;
    QTimer* timer_ = nullptr;
};

} // namespace pelmora
