#include "ui/new_version_prompt.h"

#include "core/branding.h"
#include "platform/desktop.h"
#include "platform/program_icon.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "ui/controls.h"
#include "ui/new_version_prompt_names.h"

#include <QIcon>
#include <QPushButton>
#include <QUrl>

namespace pelmora {

namespace name = new_version_prompt_names;

NewVersionPrompt::NewVersionPrompt(Desktop& desktop, QWidget* mainWindow)
    : QDialog(mainWindow), desktop_(desktop) {
    setObjectName(QLatin1String(name::window));
    setWindowTitle(QStringLiteral("检查新版本"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    keepOnTop(this);
    // Closing unloads it: the next prompt starts afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twipsSize(3105, 1710));

    makeLabel(this, name::question, QStringLiteral("检查到新版本，是否立刻下载？"), 240, 480, 2535,
              255);
    QPushButton* download =
        makeButton(this, name::download, QStringLiteral("下载"), 480, 960, 855, 375);
    QPushButton* cancel =
        makeButton(this, name::cancel, QStringLiteral("取消"), 1680, 960, 855, 375);
    connect(download, &QPushButton::clicked, this, &NewVersionPrompt::download);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(download, cancel);
    download->setFocus();
}

void NewVersionPrompt::download() {
    desktop_.openUrl(
        QUrl(QString::fromUtf8(brand::kWebAddress) + QString::fromUtf8(brand::kDownloadPagePath)));
    close();
}

NewVersionPrompt* showNewVersionPrompt(QWidget* mainWindow, Desktop& desktop) {
    // A prompt that is closing but not yet deleted does not count as open.
    NewVersionPrompt* prompt = nullptr;
    for (NewVersionPrompt* open :
         mainWindow->findChildren<NewVersionPrompt*>(QString(), Qt::FindDirectChildrenOnly))
        if (open->isVisible()) prompt = open;
    if (prompt) {
        prompt->raise();
        prompt->activateWindow();
        return prompt;
    }
    prompt = new NewVersionPrompt(desktop, mainWindow);
    prompt->show();
    return prompt;
}

} // namespace pelmora
