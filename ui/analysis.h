#pragma once
// The analysis frame (Frame8): an address and a standard mask turned back into a plan.

#include <QObject>

#include <array>

class QLineEdit;
class QPushButton;
class QWidget;

namespace pelmora {

class MessageBoxes;
class Planner;
struct PlannerControls;

struct AnalysisControls {
    std::array<QLineEdit*, 4> address;
    std::array<QLineEdit*, 4> mask;
    QPushButton *clear, *analyse;
};

AnalysisControls buildAnalysisFrame(QWidget* client);

class Analysis : public QObject {
public:
    Analysis(const AnalysisControls& controls, const PlannerControls& plannerControls,
             Planner& planner, MessageBoxes& messages, QWidget* window);

    void analyse();  // the analyse button
    void clearAll(); // the clear button: both panes

private:
    AnalysisControls controls_;
    const PlannerControls& plannerControls_;
    Planner& planner_;
    MessageBoxes& messages_;
    QWidget* window_;
};

} // namespace pelmora
