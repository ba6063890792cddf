/*
 * Gives a LineListView a context menu with three actions: copy the selected lines, export the
 * whole list as CSV, and find the subnet holding an address. Export is capped at kMaxExportLines
 * and hands the list's shared source to the CSV writer. Find asks for text, asks the source for
 * its holder and selects that one line. The view's refusals to copy too many lines are shown as
 * warnings.
 */
#include "ui/subnet_list_menu.h"

#include "core/messages.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "ui/csv_export.h"
#include "ui/line_list_view.h"
#include "ui/texts.h"

#include <QDir>
#include <QMenu>

namespace pelmora {

namespace {

// Beyond this a CSV file runs into gigabytes and the window would stay busy for minutes; the
// command line streams lists of any length.
constexpr qint64 kMaxExportLines = qint64{1} << 24;

} // namespace

SubnetListMenu::SubnetListMenu(LineListView* list, const Services& services)
    : QObject(list), list_(list), services_(services) {
    // With a custom policy the view emits customContextMenuRequested with a position in its own
    // coordinates, which showMenu maps to the screen.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, &SubnetListMenu::showMenu);
    connect(list_, &LineListView::copyRefused, this, &SubnetListMenu::refuseCopy);
}

void SubnetListMenu::showMenu(const QPoint& pos) {
    QMenu menu(list_);
    // Copy needs a current line (index 0 or more); export and find need only a non-empty list.
    menu.addAction(QString::fromUtf8(text::kCopyRowsAction), list_, &LineListView::copySelection)
        ->setEnabled(list_->currentLineIndex() >= 0);
    menu.addAction(QString::fromUtf8(text::kExportCsvAction), this, &SubnetListMenu::exportCsv)
        ->setEnabled(!list_->isEmpty());
    menu.addAction(QString::fromUtf8(text::kFindSubnetAction), this, &SubnetListMenu::findAddress)
        ->setEnabled(!list_->isEmpty());
    // exec blocks until an action is chosen or the menu is dismissed, so the stack-held menu
    // outlives its use.
    menu.exec(list_->mapToGlobal(pos));
}

void SubnetListMenu::exportCsv() {
    // Does nothing without lines or without a dialogs service.
    if (list_->isEmpty() || !services_.dialogs) return;
    if (list_->totalLines() > kMaxExportLines) {
        services_.messages->warn(list_->window(),
                                 QString::fromUtf8(text::kTooManyLinesForCsv).arg(kMaxExportLines),
                                 QString::fromUtf8(text::kHintTitle));
        return;
    }
    // The rows hold the lines they write: the list may show another plan before they are done.
    const std::shared_ptr<const SubnetLines> lines = list_->sharedSource();
    // Each lambda captures its own copy of the shared pointer, so the rows keep the lines alive
    // even after the view is emptied.
    const CsvRows rows{lines->csvHeader(), lines->lineCount(),
                       [lines](std::uint64_t count) { return lines->csvMaxBytes(count); },
                       [lines](char* out, std::uint64_t first, std::uint64_t count) {
                           return lines->writeCsvRows(out, first, count);
                       }};
    pelmora::exportCsv(list_->window(), services_, QString::fromUtf8(text::kCsvFileName), rows);
}

void SubnetListMenu::findAddress() {
    if (list_->isEmpty() || !services_.dialogs) return;
    const auto text =
        services_.dialogs->askText(list_->window(), QString::fromUtf8(text::kFindSubnetTitle),
                                   QString::fromUtf8(text::kFindSubnetPrompt));
    if (!text) return;
    // The raw source is used only within this call, while the list still holds it.
    const LineSearch search = list_->source()->findHolder(*text);
    // Text that is not an address is an input error; a valid address that no line holds is only a
    // hint.
    if (!search.isAddress) {
        services_.messages->warn(list_->window(), QString::fromUtf8(msg::kNoOctet.chinese),
                                 QString::fromUtf8(msg::kErrorTitle.chinese));
        return;
    }
    if (!search.line) {
        services_.messages->inform(list_->window(), QString::fromUtf8(text::kNoSubnetHolds),
                                   QString::fromUtf8(text::kHintTitle));
        return;
    }
    // Line numbers stay below 2^62 for splits and fit 32 bits for plans, so they fit qint64.
    // Passing the same line as both ends selects just that line.
    const auto line = static_cast<qint64>(*search.line);
    list_->selectLines(line, line);
}

void SubnetListMenu::refuseCopy() {
    services_.messages->warn(
        list_->window(),
        QString::fromUtf8(text::kTooManyLinesToCopy).arg(LineListView::kMaxTextLines),
        QString::fromUtf8(text::kHintTitle));
}

} // namespace pelmora
