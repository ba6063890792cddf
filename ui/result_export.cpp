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
    f.Label2 = utf8(c.Label2);
    f.Label3 = utf8(c.Label3);
    f.Label7 = utf8(c.Label7);
    f.Label5 = utf8(c.Label5);
    f.Label9 = utf8(c.Label9);
    f.Text5 = utf8(c.Text5);
    f.Label6 = utf8(c.Label6);
    f.Text6 = utf8(c.Text6);
    f.Label4 = utf8(c.Label4);
    f.Text7 = utf8(c.Text7);
    f.Label11 = utf8(c.Label11);
    f.Text8 = utf8(c.Text8);
    f.Label12 = utf8(c.Label12);
    f.Text9 = utf8(c.Text9);
    f.Label13 = utf8(c.Label13);
    f.Text10 = utf8(c.Text10);
    f.Label14 = utf8(c.Label14);
    f.Text11 = utf8(c.Text11);
    return f;
}

ResultExport::ResultExport(const PlannerControls& controls, const Services& services,
                           QWidget* window)
    : QObject(window), c_(controls), services_(services), window_(window) {
    connect(c_.Command4, &QPushButton::clicked, this, &ResultExport::copy);
    connect(c_.Command5, &QPushButton::clicked, this, &ResultExport::save);
}

void ResultExport::copy() {
    if (c_.Text12->isEmpty()) {
        services_.messages->warn(window_, kNothingToCopy, kHintTitle);
        return;
    }
    c_.Text12->copyAll();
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
    return writeReportFile(*path, readReportFields(c_), c_.Text12->listing(), encoder, error);
}

void ResultExport::save() {
    if (c_.Text6->text().isEmpty()) {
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
