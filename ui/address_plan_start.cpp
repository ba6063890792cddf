/*
 * Runs at start-up. It first offers back each plan left in the recovery folder with a yes/no
 * question. It then opens, in the address plan window, every argument after the program's own name
 * that ends in the plan suffix, in any letter case.
 */
#include "ui/address_plan_start.h"

#include "platform/message_box.h"
#include "platform/recovery_files.h"
#include "ui/address_plan_window.h"
#include "ui/main_window.h"
#include "ui/texts.h"

#include <QFileInfo>

namespace pelmora {

void openPlansAtStart(MainWindow& main, const QStringList& arguments) {
    for (const LeftRecovery& left : leftRecoveries()) {
        // An untitled plan has no original path, so the question names it by the untitled text
        // instead of a file name.
        const QString shown = left.originalPath.isEmpty() ? QString::fromUtf8(text::plan::kUntitled)
                                                          : QFileInfo(left.originalPath).fileName();
        // The recovery copy is discarded when the user says no or when reopening succeeds. Only a
        // failed reopen skips discardRecovery and keeps the copy.
        if (main.services().messages->ask(&main,
                                          QString::fromUtf8(text::plan::kRecover).arg(shown)) &&
            !main.showAddressPlan()->openRecovered(left.planFile, left.originalPath))
            continue; // kept for the next start when it could not be taken back now
        discardRecovery(left);
    }
    for (const QString& argument : arguments.mid(1))
        if (argument.endsWith(QLatin1String(text::plan::kFileSuffix), Qt::CaseInsensitive))
            main.showAddressPlan()->openFile(argument);
}

} // namespace pelmora
