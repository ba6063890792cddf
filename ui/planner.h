#pragma once
// The planner's handlers: Calculate, Clear and the count box's check.

#include "ui/planner_frames.h"

#include <QObject>

class QWidget;

namespace pelmora {

class MessageBoxes;
struct PlanRefusal;
struct SubnetPlan;

class Planner : public QObject {
public:
    Planner(const PlannerControls& controls, MessageBoxes& messages, QWidget* window);

    void calculate(); // also Enter in the count box, and the analysis
    void clear();

private:
    void countChanged(const QString& text);
    void refuse(const PlanRefusal& refusal);
    void showPlan(const SubnetPlan& plan);
    void clearFigures(); // the mask, the figures and the wanted count shown

    PlannerControls controls_;
    MessageBoxes& messages_;
    QWidget* window_;
};

} // namespace pelmora
