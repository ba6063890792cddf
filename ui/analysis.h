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

// Each control's objectName, by the member that holds it.
namespace analysis_names {
inline constexpr const char* address[] = {"Text13", "Text14", "Text15", "Text16"};
inline constexpr const char* mask[] = {"Text17", "Text18", "Text19", "Text20"};
inline constexpr const char* clear = "Command7";
inline constexpr const char* analyse = "Command8";
} // namespace analysis_names

AnalysisControls buildAnalysisFrame(QWidget* client);

class Analysis : public QObject {
public:
    Analysis(const AnalysisControls& controls, const PlannerControls& planner,
             Planner& plannerHandlers, MessageBoxes& messages, QWidget* window);

    void analyse();  // the analyse button
    void clearAll(); // the clear button: both panes

private:
    AnalysisControls controls_;
    const PlannerControls& planner_;
    Planner& plannerHandlers_;
    MessageBoxes& messages_;
    QWidget* window_;
};

} // namespace pelmora
