// Copy, paste and Save of the largest plan (class A, 22 subnet bits: 4,194,304 lines, 61.7 MB
// of report) through the real main window, each in a fresh process so that the peak memory
// belongs to that operation alone, each beside its floor measured right after it.
//
//   export_driver            runs every operation below in its own process, one line each
//   export_driver --table    the same, printed as rows of the speed table
//   export_driver OPERATION  one of: copy, paste (a copy, then the timed paste), save, save-gbk
//
// Peak memory is the kernel's high-water mark of resident memory (VmHWM), reset just before
// the operation, so it covers the window and the plan already on screen plus whatever the
// operation adds; "before" is the resident memory at the reset.
#include "bench/class_a_split.h"
#include "bench/process_memory.h"
#include "core/forms/report.h"
#include "core/large_pages.h"
#include "platform/plan_files.h"
#include "platform/text_encoding.h"
#include "tests/support/test_doubles.h"
#include "ui/main_window.h"
#include "ui/main_window_names.h"
#include "ui/result_export.h"
#include "ui/subnet_list_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace mw = pelmora::main_window_names;

using namespace pelmora;

namespace {

// From here on VmHWM counts anew (Linux 4.0 and later).
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

int runOne(const QString& operation) {
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    // Yes to listing every subnet, then No to viewing the report.
    doubles::QuietServices quiet;
    quiet.messages.answers = {MessageAnswer::Yes};
    quiet.messages.otherwise = MessageAnswer::No;
    MainWindow window(quiet.services());
    window.show();
    QApplication::processEvents();

    splitClassA(window);
    auto* list = window.findChild<SubnetListView*>(QLatin1String(mw::planner::list));
    if (list->lineCount() != kClassASubnets) {
        std::fprintf(stderr, "the plan did not list 4194304 lines\n");
        return 1;
    }

    const QString reportPath = folder.filePath(QString::fromUtf8(kReportFileName));
    const double before = memoryOf(QStringLiteral("self")).rss;
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    QString pasted;
    if (operation == QLatin1String("copy")) {
        window.findChild<QPushButton*>(QLatin1String(mw::planner::copy))->click();
    } else if (operation == QLatin1String("paste")) {
        window.findChild<QPushButton*>(QLatin1String(mw::planner::copy))->click();
        resetPeak();
        timer.restart();
        pasted = QGuiApplication::clipboard()->text();
    } else if (operation == QLatin1String("save")) {
        window.findChild<QPushButton*>(QLatin1String(mw::planner::save))->click();
    } else if (operation == QLatin1String("save-gbk")) {
        // The same report through the GBK encoder, as a Simplified-Chinese system writes it.
        TextEncoder gbk("GBK");
        QString error;
        if (!writeReportFile(reportPath, readReportFields(window.plannerControls()),
                             list->listing(), gbk, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    } else {
        std::fprintf(stderr, "unknown operation %s\n", qPrintable(operation));
        return 2;
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double peak = memoryOf(QStringLiteral("self")).peak;
    if (operation == QLatin1String("paste") && pasted != list->text()) {
        std::fprintf(stderr, "the paste is not the list\n");
        return 1;
    }

    // The floor, measured right after in the same process: for a copy, a one-line text put on
    // the clipboard; for a paste, copying the finished text; for a save, writing the finished
    // file's bytes to another file.
    double floorMs = 0;
    if (operation == QLatin1String("copy")) {
        timer.restart();
        QGuiApplication::clipboard()->setText(QStringLiteral("10.0.0.0\r\n"));
        floorMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    } else if (operation == QLatin1String("paste")) {
        // Into fresh memory, as the paste writes it.
        const QString text = list->text();
        timer.restart();
        QString copy(text.size(), Qt::Uninitialized);
        preferLargePages(copy.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
        std::memcpy(copy.data(), text.constData(),
                    static_cast<std::size_t>(text.size()) * sizeof(QChar));
        floorMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    } else {
        QFile made(reportPath);
        if (!made.open(QIODevice::ReadOnly)) return 1;
        const QByteArray floorBytes = made.readAll();
        QFile again(folder.filePath(QStringLiteral("floor.txt")));
        timer.restart();
        if (!again.open(QIODevice::WriteOnly) || again.write(floorBytes) != floorBytes.size())
            return 1;
        again.close();
        floorMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    std::printf("%s %.2f %.2f %.1f %.1f\n", qPrintable(operation), ms, floorMs, before, peak);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    doubles::preferOffscreen();
    QApplication app(argc, argv);
    const bool table = argc > 1 && QByteArray(argv[1]) == "--table";
    if (argc > 1 && !table) return runOne(QString::fromLocal8Bit(argv[1]));

    const char* command = "`build/bench/export_driver`";
    const struct {
        const char *operation, *what, *floor;
    } operations[] = {
        {"copy", "Copy of the 2^22-line list (returns; the text is made at the paste)",
         "a one-line text put on the clipboard"},
        {"paste", "Pasting that copy (123 MB of UTF-16 made on demand)",
         "copying the finished text"},
        {"save", "Saving the 2^22-line report (61.7 MB), UTF-8", "writing the finished file again"},
        {"save-gbk", "... the same report in GBK", "writing the finished file again"},
    };
    if (!table) std::printf("operation  ms  floor_ms  rss_before_mb  peak_mb\n");
    for (const auto& op : operations) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QLatin1String(op.operation)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) return 1;
        const QByteArray output = child.readAllStandardOutput();
        if (!table) {
            std::fputs(output.constData(), stdout);
            continue;
        }
        const QList<QByteArray> f = output.simplified().split(' ');
        if (f.size() != 5) return 1;
        const double ms = f[1].toDouble(), floorMs = f[2].toDouble();
        const double before = f[3].toDouble(), peak = f[4].toDouble();
        std::printf("| %s: time | %.2f ms | %s: %.2f ms | %.2f× the floor | %s |\n", op.what, ms,
                    op.floor, floorMs, ms / floorMs, command);
        std::printf("| ... peak memory (VmHWM) | %.1f MB | the window with the plan shown: %.1f "
                    "MB | +%.1f MB | %s |\n",
                    peak, before, peak - before, command);
    }
    return 0;
}
