#pragma once
// What the windows need from outside themselves. The program passes the real ones; tests
// pass fakes.

#include "core/branding.h"

#include <QString>
#include <QUrl>

namespace pelmora {

class Desktop;
class Dialogs;
class MessageBoxes;
class PlanDialogs;

struct Services {
    MessageBoxes* messages = nullptr;
    Desktop* desktop = nullptr;
    Dialogs* dialogs = nullptr;
    PlanDialogs* planDialogs = nullptr; // the address plan window's files and forms
    // Where the version check reads the published version code.
    QUrl versionFileUrl = QUrl(QString::fromUtf8(brand::kVersionFileUrl));
    // The quiet version check when the main window opens.
    bool checkVersionAtStart = true;
    // Set in a build made for a distribution: 下载 names the package manager as the way to
    // update, in a message with this text, instead of opening the maker's download page.
    QString updateHint = QString();
    // The longest a version check waits for its answer, connecting included.
    int versionCheckTimeoutMs = 5000;
};

} // namespace pelmora
