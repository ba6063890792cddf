// The address plan window's 文件 menu: new, open, recent, save, export, and the file watched
// while it is open.
#include "ui/address_plan_names.h"
#include "ui/address_plan_window.h"

#include "core/plan_export.h"
#include "platform/message_box.h"
#include "platform/plan_dialogs.h"
#include "platform/system.h"
#include "ui/long_write.h"
#include "ui/plan_document.h"
#include "ui/plan_loader.h"
#include "ui/plan_map.h"
#include "ui/texts.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QIODevice>
#include <QMenu>
#include <QSettings>
#include <QTimer>

namespace pelmora {

namespace t = text::plan;

namespace {

constexpr int kMaxRecent = 8;
const char* const kRecentKey = "addressPlan/recent";

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// The name typed, with the format's suffix when it has none.
QString withSuffix(const QString& path, const char* suffix) {
    const QString wanted = QLatin1String(suffix);
    return path.endsWith(wanted, Qt::CaseInsensitive) ? path : path + wanted;
}

} // namespace

bool AddressPlanWindow::maybeSave() {
    if (!document_->isModified()) return true;
    const QString path = document_->path();
    const QString file = path.isEmpty() ? utf8(t::kUntitled) : QFileInfo(path).fileName();
    switch (services_.planDialogs->askUnsaved(this, utf8(t::kUnsaved).arg(file))) {
    case UnsavedAnswer::Save:
        return save();
    case UnsavedAnswer::Discard:
        return true;
    case UnsavedAnswer::Cancel:
        return false;
    }
    return false;
}

void AddressPlanWindow::newPlan() {
    if (!maybeSave()) return;
    stopLoading();
    document_->replace({}, {}, true);
    watch({});
}

void AddressPlanWindow::open() {
    if (!maybeSave()) return;
    const QString path =
        services_.planDialogs->openFileName(this, utf8(t::kOpenTitle), utf8(t::kFileFilter));
    if (!path.isEmpty()) loadFile(path);
}

bool AddressPlanWindow::openFile(const QString& path) {
    if (!maybeSave()) return false;
    loadFile(path);
    return true;
}

bool AddressPlanWindow::isLoading() const {
    return loader_->busy();
}

void AddressPlanWindow::loadFile(const QString& path) {
    // Read off the window thread: 100,000 networks take most of a second to read and check.
    // The plan open stays, out of reach, until the new one is ready, and stays when the file
    // is refused.
    // A window shown but not painted yet is painted first.
    QWidget* unpainted = isVisible() && !painted_ ? this : nullptr;
    loader_->start(
        path,
        [this, path](PlanLoader::Result result) {
            showLoading();
            if (auto* problem = std::get_if<QString>(&result)) {
                warn(*problem);
            } else {
                document_->adopt(std::move(std::get<PlanFileRead>(result)), path);
                rememberRecent(path);
                watch(path);
            }
            emit loaded();
        },
        unpainted);
    showLoading();
}

void AddressPlanWindow::stopLoading() {
    if (!loader_->busy()) return;
    loader_->cancel();
    showLoading();
    emit loaded();
}

void AddressPlanWindow::showLoading() {
    const bool reading = loader_->busy();
    const QString file = QFileInfo(loader_->path()).fileName();
    map_->setNotice(reading ? utf8(t::kOpening).arg(file) : QString());
    // The keyboard comes back where it was: disabling the tree, the panel and the map takes
    // it from them.
    if (reading && centralWidget()->isEnabled()) focusBeforeLoading_ = focusWidget();
    centralWidget()->setEnabled(!reading);
    if (!reading && focusBeforeLoading_) {
        focusBeforeLoading_->setFocus();
        focusBeforeLoading_ = nullptr;
    }
    updateActions();
}

bool AddressPlanWindow::openRecovered(const QString& recoveryFile, const QString& originalPath) {
    if (!maybeSave()) return false;
    stopLoading();
    PlanDocument restored;
    if (auto problem = restored.load(recoveryFile)) {
        warn(*problem);
        return false;
    }
    document_->replace(restored.plan(), originalPath, false);
    watch(originalPath);
    return true;
}

void AddressPlanWindow::openRecent() {
    if (auto* chosen = qobject_cast<QAction*>(sender())) openFile(chosen->data().toString());
}

bool AddressPlanWindow::save() {
    const QString path = document_->path();
    if (path.isEmpty()) return saveAs();
    if (document_->changedOnDisk() &&
        !services_.messages->ask(this, utf8(t::kOverwriteChanged).arg(path)))
        return false;
    return writeTo(path);
}

bool AddressPlanWindow::writeTo(const QString& path) {
    // Written from a copy on a thread of its own: a plan of 100,000 networks takes a while to
    // write, and the windows answer meanwhile. An edit made in that time leaves it unsaved.
    if (refuseWhileWriting(this, *services_.messages)) return false;
    const Plan copy = document_->plan();
    const PlanDocument::Stamp when = document_->stamp();
    DiskState disk;
    constexpr int kWhole = 1000; // the writer's progress is in thousandths
    writing_ = true;
    const LongWrite outcome = writeWithProgress(
        this, {utf8(t::kSaveTitle), utf8(t::kSaving).arg(QFileInfo(path).fileName())}, kWhole,
        [&](QString* error, const WriteProgress& progress) {
            auto written = PlanDocument::writeFile(
                copy, path, [&](int done) { return progress(static_cast<std::uint64_t>(done)); });
            if (auto* problem = std::get_if<QString>(&written)) {
                *error = *problem;
                return false;
            }
            disk = std::get<DiskState>(written);
            return true;
        });
    writing_ = false;
    if (outcome.cancelled) return false; // the earlier file as it was
    if (!outcome.written) {
        warn(outcome.error);
        return false;
    }
    document_->saved(path, disk, when);
    return true;
}

bool AddressPlanWindow::saveAs() {
    const QString current = document_->path();
    const QString suggested =
        current.isEmpty() ? utf8(t::kUntitled) + QLatin1String(t::kFileSuffix) : current;
    QString path = services_.planDialogs->saveFileName(this, utf8(t::kSaveTitle), suggested,
                                                       utf8(t::kFileFilter));
    if (path.isEmpty()) return false;
    path = withSuffix(path, t::kFileSuffix);
    if (!writeTo(path)) return false;
    rememberRecent(path);
    watch(path);
    return true;
}

void AddressPlanWindow::exportRows(int format, const char* filter, const char* suffix) {
    if (refuseWhileWriting(this, *services_.messages)) return;
    QString path =
        services_.planDialogs->saveFileName(this, utf8(t::kExportTitle), {}, utf8(filter));
    if (path.isEmpty()) return;
    path = withSuffix(path, suffix);
    // Written from a copy on a thread of its own, as a save is: a node split into 2^32 parts
    // is billions of rows, and 取消 must reach them.
    const Plan copy = document_->plan();
    const LongWrite outcome = writeWithProgress(
        this, {utf8(t::kExportTitle), utf8(text::kExporting)}, exportRowsOf(copy),
        [&](QString* error, const WriteProgress& progress) {
            return writeFileAtomically(
                path,
                [&](QIODevice& device) {
                    std::uint64_t pieces = 0; // a header, then a row a piece
                    ExportWriter writer(
                        static_cast<ExportFormat>(format), [&](std::string_view piece) {
                            const auto size = static_cast<qint64>(piece.size());
                            return device.write(piece.data(), size) == size && progress(++pieces);
                        });
                    for (const auto& root : copy.roots())
                        if (!writer.nodes({root->prefix, root.get()}, 1)) return false;
                    writer.finish();
                    return true;
                },
                error);
        });
    if (!outcome.written && !outcome.cancelled) warn(utf8(text::kSaveFailed) + outcome.error);
}

void AddressPlanWindow::exportCsv() {
    exportRows(static_cast<int>(ExportFormat::Csv), t::kCsvFilter, ".csv");
}

void AddressPlanWindow::exportMarkdown() {
    exportRows(static_cast<int>(ExportFormat::Markdown), t::kMarkdownFilter, ".md");
}

void AddressPlanWindow::exportPng() {
    QString path =
        services_.planDialogs->saveFileName(this, utf8(t::kExportTitle), {}, utf8(t::kPngFilter));
    if (path.isEmpty()) return;
    QString error;
    if (!map_->savePng(withSuffix(path, ".png"), &error)) warn(utf8(text::kSaveFailed) + error);
}

void AddressPlanWindow::exportSvg() {
    QString path =
        services_.planDialogs->saveFileName(this, utf8(t::kExportTitle), {}, utf8(t::kSvgFilter));
    if (path.isEmpty()) return;
    QString error;
    if (!map_->saveSvg(withSuffix(path, ".svg"), &error)) warn(utf8(text::kSaveFailed) + error);
}

void AddressPlanWindow::rememberRecent(const QString& path) {
    QSettings settings;
    QStringList recent = settings.value(QLatin1String(kRecentKey)).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > kMaxRecent)
        recent.removeLast();
    settings.setValue(QLatin1String(kRecentKey), recent);
}

void AddressPlanWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = QSettings().value(QLatin1String(kRecentKey)).toStringList();
    for (const QString& path : recent) {
        QAction* entry = recentMenu_->addAction(QFileInfo(path).fileName() + QStringLiteral("  (") +
                                                path + QLatin1Char(')'));
        entry->setData(path);
        connect(entry, &QAction::triggered, this, &AddressPlanWindow::openRecent);
    }
    if (recent.isEmpty()) recentMenu_->addAction(utf8(t::kNoRecent))->setEnabled(false);
}

void AddressPlanWindow::watch(const QString& path) {
    // The file for a change in place, its folder for a new file renamed over it (as every
    // save here and by pelmora-cli is made). A folder still watched stays as it is: watched
    // again, its old watch's end would be taken for the new one's.
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
    for (const QString& watched : watcher_->directories())
        if (watched != folder) watcher_->removePath(watched);
    if (path.isEmpty() || !QFile::exists(path)) return;
    watcher_->addPath(path);
    if (!watcher_->directories().contains(folder)) watcher_->addPath(folder);
}

void AddressPlanWindow::fileChangedOnDisk() {
    const QString path = document_->path();
    // A file replaced by renaming is watched anew under its name.
    QTimer::singleShot(0, this, [this, path] {
        if (document_->path() == path) watch(path);
    });
    // Its own save is no change by someone else: the file is compared once it is written.
    // Nor is a change to the file being left for another one still being read.
    if (writing_ || loader_->busy() || askingAboutDisk_ || !document_->changedOnDisk()) return;
    // A change comes as several signals (the file, its folder): one question for each content.
    const std::size_t onDisk = document_->hashOnDisk();
    if (onDisk != 0 && onDisk == declinedOnDisk_) return;
    askingAboutDisk_ = true;
    if (services_.messages->ask(this, utf8(t::kChangedOnDisk).arg(path))) {
        loadFile(path); // read as an opening is, off the window thread
    } else {
        declinedOnDisk_ = onDisk;
    }
    askingAboutDisk_ = false;
}

} // namespace pelmora
