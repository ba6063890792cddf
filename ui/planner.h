#pragma once
// The planner's handlers: Calculate, Clear and the count box's check.

#include "planner_frames.h"

#include <QObject>

class QWidget;

namespace pelmora {

class MessageBoxes;
struct PlanRefusal;
struct SubnetPlan;

class Planner : public QObject {
public:
    Planner(const PlannerControls& controls, MessageBoxes& messages, QWidget* window);

    void calculate(); // Command1, Enter in Text5, the analysis
    void clear();     // Command2

private:
    void countChanged(const QString& text);
    void refuse(const PlanRefusal& refusal);
    void showPlan(const SubnetPlan& plan);
    void clearFigures(); // the plan's mask and figures (Text6 to Text11, Label23)

    PlannerControls c_;
    MessageBoxes& messages_;
    QWidget* window_;
};

} // namespace pelmora
