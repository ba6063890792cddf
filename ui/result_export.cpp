#include "result_export.h"

#include "desktop.h"
#include "message_box.h"
#include "plan_files.h"
#include "report.h"
#include "subnet_list_view.h"
#include "system.h"
#include "text_encoding.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora {

namespace {

const QString kHintTitle = QStringLiteral("提示");
const QString kErrorTitle = QStringLiteral("错误！");
const QString kNothingToCopy = QStringLiteral("暂无内容可复制！");
const QString kNothingToSave = QStringLiteral("暂无内容可保存！");
const QString kCopied = QStringLiteral("已复制到剪贴板！");
const QString kCopiedTitle = QStringLiteral("成功");
const QString kSavedQuestion =
    QStringLiteral("划分结果已保存到当前目录下\\子网划分结果.txt，是否查看？");
const QString kSavedButNotShown = QStringLiteral("划分结果已保存到%1，但无法打开查看程序：%2");

std::string utf8(const QLabel* label) {
    return label->text().toStdString();
}
std::string utf8(const QLineEdit* box) {
    return box->text().toStdString();
}

} // namespace

QString saveFailedText(const QString& path, const QString& reason) {
    if (path.isEmpty()) return QStringLiteral("保存失败：") + reason;
    return QStringLiteral("保存失败：%1（%2）").arg(QDir::toNativeSeparators(path), reason);
}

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
    connect(controls_.copy, &QPushButton::clicked, this, &ResultExport::copy);
    connect(controls_.save, &QPushButton::clicked, this, &ResultExport::save);
}

void ResultExport::copy() {
    if (controls_.list->isEmpty()) {
        services_.messages->warn(window_, kNothingToCopy, kHintTitle);
        return;
    }
    setClipboardText(controls_.list->text());
    services_.messages->warn(window_, kCopied, kCopiedTitle);
}

bool ResultExport::writeIntoCurrentFolder(QString* path, QString* error) const {
    // A current folder that was removed has no path: never fall back to another folder.
    const QString folder = QDir::currentPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        *error = QStringLiteral("当前目录不存在");
        return false;
    }
    *path = QDir(folder).absoluteFilePath(QString::fromUtf8(kReportFileName));
    TextEncoder encoder;
    return writeReportFile(*path, readReportFields(controls_), controls_.list->listing(), encoder,
                           error);
}

void ResultExport::save() {
    if (controls_.mask->text().isEmpty()) {
        services_.messages->warn(window_, kNothingToSave, kHintTitle);
        return;
    }
    QString path, error;
    if (!writeIntoCurrentFolder(&path, &error)) {
        services_.messages->warn(window_, saveFailedText(path, error), kErrorTitle);
        return;
    }
    if (!services_.messages->ask(window_, kSavedQuestion)) return;
    // The report is saved whatever becomes of the viewer: say so, not that the save failed.
    QString reason;
    if (!services_.desktop->openTextFile(path, &reason))
        services_.messages->inform(
            window_, kSavedButNotShown.arg(QDir::toNativeSeparators(path), reason), kHintTitle);
}

} // namespace pelmora
