#pragma once
// Exporting a result as CSV: the user picks where, the file is written whole or not at all, and
// a message names the file written, or says why it could not be.

#include "platform/plan_files.h"
#include "platform/services.h"

class QString;
class QWidget;

namespace pelmora {

// suggestedName: a file name offered in the current folder.
void exportCsv(QWidget* window, const Services& services, const QString& suggestedName,
               const CsvRows& rows);

// A CSV made whole in memory (a VLSM plan's few thousand rows at most).
CsvRows csvOfText(std::string csv);

} // namespace pelmora
