#pragma once
// Exporting a result as CSV: the user picks where, the file is written whole or not at all, and
// a message names the file written, or says why it could not be.

#include "platform/plan_files.h"
#include "platform/services.h"
#include "ui/long_write.h"

#include <QString>

class QWidget;

namespace pelmora {

// Writes rows to path on a thread of its own (long_write.h). The rows must outlive the call.
LongWrite writeCsvWithProgress(QWidget* window, const QString& path, const CsvRows& rows);

// suggestedName: a file name offered in the current folder. The rows' functions must hold what
// they read: the window they came from can change while they are written.
void exportCsv(QWidget* window, const Services& services, const QString& suggestedName,
               const CsvRows& rows);

// A CSV made whole in memory (a VLSM plan's few thousand rows at most).
CsvRows csvOfText(std::string csv);

} // namespace pelmora
