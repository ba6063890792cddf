/*
 * Watches the document's edited, reset and stateChanged signals. While the document has unsaved
 * changes, it writes the serialised plan and its path into a RecoverySlot after a single-shot
 * delay. Once the document is no longer modified, the pending write is cancelled and the slot
 * cleared. writeNow can also be called directly.
 */
#include "ui/plan_recovery.h"

#include "platform/recovery_files.h"
#include "ui/plan_document.h"

#include <QTimer>

namespace pelmora {

PlanRecovery::PlanRecovery(PlanDocument& document, QObject* parent)
    : QObject(parent), document_(document), slot_(std::make_unique<RecoverySlot>()),
      timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setInterval(kDelayMs);
    connect(timer_, &QTimer::timeout, this, &PlanRecovery::writeNow);
    connect(&document_, &PlanDocument::edited, this, &PlanRecovery::changed);
    connect(&document_, &PlanDocument::reset, this, &PlanRecovery::changed);
    connect(&document_, &PlanDocument::stateChanged, this, &PlanRecovery::changed);
}

PlanRecovery::~PlanRecovery() = default;

QString PlanRecovery::planFile() const {
    return slot_->planFile();
}

void PlanRecovery::changed() {
    if (document_.isModified()) {
        // A running timer is not restarted, so the copy is written kDelayMs after the first change
        // of a burst. Steady typing still gets a copy about every two seconds.
        if (!timer_->isActive()) timer_->start(); // a burst of edits is written once
    } else {
        timer_->stop();
        slot_->clear();
    }
}

void PlanRecovery::writeNow() {
    // Checked again because the document may have been saved between the timer starting and
    // firing.
    if (!document_.isModified()) {
        slot_->clear();
        return;
    }
    slot_->write(QByteArray::fromStdString(document_.serialised()), document_.path());
}

} // namespace pelmora
