#pragma once
// Copy and Save of the planner's result, by button or menu.

#include "platform/services.h"
#include "ui/long_write.h"
#include "ui/planner_frames.h"

#include <QObject>

class QString;
class QWidget;

namespace pelmora {

struct ReportFields;

// A failed save of the file at path (empty when there was no folder to save into), and why.
QString saveFailedText(const QString& path, const QString& reason);

// The report's texts as the planner's labels and boxes show them now.
ReportFields readReportFields(const PlannerControls& controls);

class ResultExport : public QObject {
public:
    ResultExport(const PlannerControls& controls, const Services& services, QWidget* window);

    void copy();   // the whole list to the clipboard
    void save();   // the report into the current folder, then offered in a text viewer
    void saveAs(); // the report where the user says, then offered in a text viewer

private:
    // The report at path, on a thread of its own with its progress (long_write.h).
    LongWrite writeReportTo(const QString& path, const QString& title) const;
    // The report as "子网划分结果.txt" in the current folder; path is where it went.
    LongWrite writeIntoCurrentFolder(QString* path) const;
    bool hasResult() const; // says so when there is nothing to save
    void offerViewer(const QString& path, const QString& question);

    PlannerControls controls_;
    Services services_;
    QWidget* window_;
    QString saveAsFolder_; // where 另存为 last saved, while the program runs
};

} // namespace pelmora
