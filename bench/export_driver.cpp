// Copy and Save of the largest plan (class A, 22 subnet bits: 4,194,304 lines, 61.7 MB of
// report) through the real main window, each in a fresh process so that the peak memory
// belongs to that operation alone.
//
//   export_driver            runs every operation below in its own process and prints a table
//   export_driver OPERATION  one of: save, save-gbk, copy
//
// Peak memory is the kernel's high-water mark of resident memory (VmHWM), reset just before
// the operation, so it covers the window and the plan already on screen plus whatever the
// operation adds; "before" is the resident memory at the reset.
#include "desktop.h"
#include "form1.h"
#include "message_box.h"
#include "plan_files.h"
#include "report.h"
#include "result_export.h"
#include "services.h"
#include "subnet_list_view.h"
#include "text_encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

using namespace pelmora;

namespace {

class AnsweringMessages final : public MessageBoxes {
public:
    MessageAnswer show(QWidget*, const QString& text, MessageIcon, MessageButtons buttons,
                       const QString&) override {
        last = text;
        if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        // Yes to listing every subnet, No to viewing the report.
        return text.contains(QStringLiteral("列出所有子网")) ? MessageAnswer::Yes
                                                             : MessageAnswer::No;
    }
    QString last;
};

class NoDesktop final : public Desktop {
public:
    bool openUrl(const QUrl&) override { return false; }
    bool openTextFile(const QString&, QString*) override { return false; }
};

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

// From here on VmHWM counts anew (Linux 4.0 and later).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

int runOne(const QString& operation) {
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    AnsweringMessages messages;
    NoDesktop desktop;
    Services services{&messages, &desktop};
    services.versionFileUrl = QUrl();
    services.checkVersionAtStart = false;
    Form1 window(services);
    window.show();
    QApplication::processEvents();

    const char* boxes[] = {"Text1", "Text2", "Text3", "Text5"};
    const char* values[] = {"10", "0", "0", "4194304"};
    for (int i = 0; i < 4; ++i)
        window.findChild<QLineEdit*>(QLatin1String(boxes[i]))->setText(QLatin1String(values[i]));
    window.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    auto* list = window.findChild<SubnetListView*>(QStringLiteral("Text12"));
    if (list->lineCount() != 4194304) {
        std::fprintf(stderr, "the plan did not list 4194304 lines\n");
        return 1;
    }

    const QString reportPath = folder.filePath(QString::fromUtf8(kReportFileName));
    const long before = statusKb("VmRSS");
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    qint64 bytes = 0;
    if (operation == QLatin1String("copy")) {
        window.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
        bytes = QGuiApplication::clipboard()->text().size() * 2; // UTF-16
    } else if (operation == QLatin1String("save")) {
        window.findChild<QPushButton*>(QStringLiteral("Command5"))->click();
        bytes = QFileInfo(reportPath).size();
    } else if (operation == QLatin1String("save-gbk")) {
        // The same report through the GBK encoder, as a Simplified-Chinese system writes it.
        TextEncoder gbk("GBK");
        QString error;
        if (!writeReportFile(reportPath, readReportFields(window.plannerControls()),
                             list->listing(), gbk, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        bytes = QFileInfo(reportPath).size();
    } else {
        std::fprintf(stderr, "unknown operation %s\n", qPrintable(operation));
        return 2;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const long peak = statusKb("VmHWM");
    std::printf(
        "%-9s %9.1f ms %12lld bytes  before %6.1f MB  peak %6.1f MB  added %6.1f MB  (%s)\n",
        qPrintable(operation), ms, static_cast<long long>(bytes), before / 1024.0, peak / 1024.0,
        (peak - before) / 1024.0, qPrintable(messages.last));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1) return runOne(QString::fromLocal8Bit(argv[1]));

    int failures = 0;
    for (const char* operation : {"save", "save-gbk", "copy"}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(operation)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
