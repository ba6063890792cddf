/*
 * Serves the planner's Copy and Save: copying hands the whole subnet list to the clipboard, and
 * saving writes a text report built from what the planner's labels and boxes show now. A save
 * first checks that there is a result and that no other write runs, then writes with progress. A
 * failed save into the current folder offers a save elsewhere, and a successful write offers the
 * file in a text viewer. Messages, dialogs and the desktop are reached through the Services handed
 * in.
 */
#include "ui/result_export.h"

#include "core/forms/report.h"
#include "core/forms/subnet_listing.h"
#include "core/messages.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/plan_files.h"
#include "platform/system.h"
#include "platform/text_encoding.h"
#include "ui/subnet_list_view.h"
#include "ui/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

namespace {

QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

// Both overloads hand the control's text over as UTF-8 through toStdString.
std::string utf8(const QLabel* label) {
    return label->text().toStdString();
}
std::string utf8(const QLineEdit* box) {
    return box->text().toStdString();
}

} // namespace

// With no path (no current folder) the reason follows the failure text directly. Otherwise the
// path comes first in the system's separators, with the reason in full-width parentheses, e.g.
// C:\plans\子网划分结果.txt（reason）.
QString saveFailedText(const QString& path, const QString& reason) {
    const QString failed = fromUtf8(text::kSaveFailed);
    if (path.isEmpty()) return failed + reason;
    return failed + QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(path), reason);
}

// The count is what was typed in the count box, not the wanted label.
ReportFields readReportFields(const PlannerControls& c) {
    ReportFields f;
    f.address = utf8(c.address);
    f.addressIs = utf8(c.addressIs);
    f.classLetter = utf8(c.classLetter);
    f.classSuffix = utf8(c.classSuffix);
    f.countCaption = utf8(c.countCaption);
    f.count = utf8(c.count);
    f.maskCaption = utf8(c.maskCaption);
    f.mask = utf8(c.mask);
    f.maskHostsCaption = utf8(c.maskHostsCaption);
    f.maskHosts = utf8(c.maskHosts);
    f.subnetBitsCaption = utf8(c.subnetBitsCaption);
    f.subnetBits = utf8(c.subnetBits);
    f.subnetCountCaption = utf8(c.subnetCountCaption);
    f.subnetCount = utf8(c.subnetCount);
    f.hostBitsCaption = utf8(c.hostBitsCaption);
    f.hostBits = utf8(c.hostBits);
    f.hostsPerSubnetCaption = utf8(c.hostsPerSubnetCaption);
    f.hostsPerSubnet = utf8(c.hostsPerSubnet);
    return f;
}

ResultExport::ResultExport(const PlannerControls& controls, const Services& services,
                           QWidget* window)
    : QObject(window), controls_(controls), services_(services), window_(window) {
    // Only the two buttons are wired here; saveAs runs only when called.
    connect(controls_.copy, &QPushButton::clicked, this, &ResultExport::copy);
    connect(controls_.save, &QPushButton::clicked, this, &ResultExport::save);
}

void ResultExport::copy() {
    // An empty list warns under the hint title. A filled one is copied, and the success goes
    // through the same warn call under the success title.
    if (controls_.list->isEmpty()) {
        services_.messages->warn(window_, fromUtf8(text::kNothingToCopy),
                                 fromUtf8(text::kHintTitle));
        return;
    }
    controls_.list->copyAll();
    services_.messages->warn(window_, fromUtf8(text::kCopied), fromUtf8(text::kSuccessTitle));
}

LongWrite ResultExport::writeReportTo(const QString& path, const QString& title) const {
    // The write keeps its own copy of what it writes: the window may plan anew meanwhile.
    const ReportFields fields = readReportFields(controls_);
    const SubnetListing listing = controls_.list->listing();
    TextEncoder encoder;
    // The lambda captures the path, the snapshots and the encoder by reference, and
    // reportSizeOf(listing) is passed as the size of the work.
    return writeWithProgress(window_, {title, fromUtf8(text::kSaving)}, reportSizeOf(listing),
                             [&](QString* error, const WriteProgress& progress) {
                                 return writeReportFile(path, fields, listing, encoder, error,
                                                        progress);
                             });
}

LongWrite ResultExport::writeIntoCurrentFolder(QString* path) const {
    // A current folder that was removed has no path: never fall back to another folder.
    const QString folder = QDir::currentPath();
    // A refused write carries only its error and leaves path untouched, which save keeps empty, so
    // the failure text shows no path.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        LongWrite refused;
        refused.error = fromUtf8(text::kNoCurrentFolder);
        return refused;
    }
    *path = QDir(folder).absoluteFilePath(QString::fromUtf8(kReportFileName));
    return writeReportTo(*path, fromUtf8(text::kSaveTitle));
}

bool ResultExport::hasResult() const {
    // A non-empty mask box is taken as the sign of a result. With none, the warning is shown here,
    // so callers just return.
    if (!controls_.mask->text().isEmpty()) return true;
    services_.messages->warn(window_, fromUtf8(text::kNothingToSave), fromUtf8(text::kHintTitle));
    return false;
}

void ResultExport::save() {
    // hasResult goes first, so when it has already warned, the short circuit spares a second
    // message from refuseWhileWriting.
    if (!hasResult() || refuseWhileWriting(window_, *services_.messages)) return;
    QString path;
    const LongWrite outcome = writeIntoCurrentFolder(&path);
    if (outcome.cancelled) return; // the earlier report, if any, is as it was
    if (!outcome.written) {
        // A program started from a menu may run in a folder it cannot write (/ or a read-only
        // one): the user can save elsewhere at once.
        const QString question = saveFailedText(path, outcome.error) + QLatin1Char('\n') +
                                 fromUtf8(text::kSaveElsewhere);
        // Yes leads to saveAs, which repeats both checks and proposes the folder it last saved
        // into, or else the current one.
        if (services_.messages->show(window_, question, MessageIcon::Warning, MessageButtons::YesNo,
                                     fromUtf8(msg::kErrorTitle.chinese)) == MessageAnswer::Yes)
            saveAs();
        return;
    }
    offerViewer(path, fromUtf8(text::kSavedQuestion));
}

void ResultExport::saveAs() {
    if (!hasResult() || refuseWhileWriting(window_, *services_.messages)) return;
    if (saveAsFolder_.isEmpty()) saveAsFolder_ = QDir::currentPath();
    const QString path = services_.dialogs->saveFileName(
        window_, fromUtf8(text::kSaveAsTitle),
        QDir(saveAsFolder_).filePath(QString::fromUtf8(kReportFileName)),
        fromUtf8(text::kReportFilter));
    if (path.isEmpty()) return; // cancelled
    // The chosen folder is remembered even when the write then fails.
    saveAsFolder_ = QFileInfo(path).absolutePath();
    const LongWrite outcome = writeReportTo(path, fromUtf8(text::kSaveAsTitle));
    if (outcome.cancelled) return;
    if (!outcome.written) {
        services_.messages->warn(window_, saveFailedText(path, outcome.error),
                                 fromUtf8(msg::kErrorTitle.chinese));
        return;
    }
    // The question gets the saved path in the system's separators.
    offerViewer(path, fromUtf8(text::kSavedAsQuestion).arg(QDir::toNativeSeparators(path)));
}

void ResultExport::offerViewer(const QString& path, const QString& question) {
    if (!services_.messages->ask(window_, question)) return;
    // The report is saved whatever becomes of the viewer: say so, not that the save failed.
    QString reason;
    if (!services_.desktop->openTextFile(path, &reason))
        services_.messages->inform(
            window_, fromUtf8(text::kSavedButNotShown).arg(QDir::toNativeSeparators(path), reason),
            fromUtf8(text::kHintTitle));
}

} // namespace pelmora
