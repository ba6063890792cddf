#include "app/startup.h"

#include "app/build_settings.h"
#include "app/command_line.h"

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/first_paint.h"
#include "platform/message_box.h"
#include "platform/plan_dialogs.h"
#include "platform/program_icon.h"
#include "platform/qt_translations.h"
#include "platform/quit_signals.h"
#include "platform/services.h"
#include "platform/system.h"
#include "ui/address_plan_start.h"
#include "ui/controls.h"
#include "ui/long_write.h"
#include "ui/main_window.h"
#include "ui/texts.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>

#include <cstdio>
#include <cstdlib>

// The resources live in this static library: register them before the first read.
static void initSupportResources() {
    Q_INIT_RESOURCE(support);
}

namespace pelmora {

bool writeResourceFile(int id, const QString& type, const QString& path) {
    const auto bytes = resourceData(id, type);
    // A new file is written beside the name and renamed over it, so a link or file planted
    // under that name in the shared temp folder is replaced, never written through.
    return bytes && writeFileAtomically(path, *bytes);
}

int writeSupportFiles(const QString& folder) {
    // Without a temp folder the files go nowhere: a relative name would land them in the
    // working folder, an empty one in the root.
    if (!QDir::isAbsolutePath(folder)) return 0;
    initSupportResources();
    int written = 0;
    const QDir dir(folder);
    for (const auto& file : kSupportFiles)
        written += writeResourceFile(file.id, QStringLiteral("CUSTOM"),
                                     dir.filePath(QLatin1String(file.name)));
    return written;
}

namespace {

bool hasDisplay() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

} // namespace

int runPelmora(int argc, char** argv) {
    if (const auto status = answerCommandLine(argc, argv)) return *status;
    if (!hasDisplay()) {
        std::fputs("Pelmora needs a display: start it from a desktop session, or run "
                   "xvfb-run -a pelmora\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    // Ties the window to its menu entry and icon on desktops that look it up by id.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.pelmora.Pelmora"));
    QApplication::setWindowIcon(programIcon());
    QApplication::setFont(songFont());
    installQtChineseTranslations(app);

    QtMessageBoxes messages;
    SystemDesktop desktop;
    QtDialogs dialogs;
    QtPlanDialogs planDialogs;
    Services services{&messages, &desktop, &dialogs};
    services.planDialogs = &planDialogs;
    services.checkVersionAtStart = build::kCheckVersionAtStart;
    if (*build::kDistribution)
        services.updateHint = QString::fromUtf8(text::kUpdateThroughPackageManager)
                                  .arg(QString::fromUtf8(build::kDistribution));
    MainWindow window(services);
    QObject::connect(&window, &MainWindow::closed, &app, &QApplication::quit);
    // A signal quits unasked: a file being written is cancelled, the earlier one kept.
    quitOnSignals([] {
        cancelWrites();
        QApplication::quit();
    });
    window.show();
    openPlansAtStart(window, QApplication::arguments());
    // The support files are written once the window has been drawn, not before.
    afterFirstPaint(&window, [] { writeSupportFiles(tempFolderPath()); });
    return app.exec();
}

} // namespace pelmora
