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
    std::array<QLineEdit*, 4> address; // Text13 to Text16
    std::array<QLineEdit*, 4> mask;    // Text17 to Text20
    QPushButton *Command7, *Command8;
};

AnalysisControls buildAnalysisFrame(QWidget* client);

class Analysis : public QObject {
public:
    Analysis(const AnalysisControls& controls, const PlannerControls& planner,
             Planner& plannerHandlers, MessageBoxes& messages, QWidget* window);

    void analyse();  // Command8
    void clearAll(); // Command7

private:
    AnalysisControls c_;
    QLineEdit *Text1_, *Text2_, *Text3_, *Text5_;
    Planner& planner_;
    MessageBoxes& messages_;
    QWidget* window_;
};

} // namespace pelmora
