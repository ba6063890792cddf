#include "ui/new_version_prompt.h"

#include "core/branding.h"
#include "platform/message_box.h"
#include "platform/program_icon.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "ui/controls.h"
#include "ui/new_version_prompt_names.h"
#include "ui/texts.h"
#include "ui/web_page.h"

#include <QEvent>
#include <QIcon>
#include <QPushButton>
#include <QUrl>

namespace pelmora {

namespace name = new_version_prompt_names;

NewVersionPrompt::NewVersionPrompt(const Services& services, QWidget* mainWindow, PromptFocus focus)
    : QDialog(mainWindow), services_(services) {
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
    download_ = makeButton(this, name::download, QStringLiteral("下载"), 480, 960, 855, 375);
    cancel_ = makeButton(this, name::cancel, QStringLiteral("取消"), 1680, 960, 855, 375);
    connect(download_, &QPushButton::clicked, this, &NewVersionPrompt::download);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(download_, cancel_);
    download_->setFocus();
    if (focus == PromptFocus::Leave) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        // No default button until the user comes in (changeEvent): a dialog makes its first
        // such button the default when it is shown.
        download_->setAutoDefault(false);
        cancel_->setAutoDefault(false);
    }
}

void NewVersionPrompt::changeEvent(QEvent* event) {
    // Activation comes before the focus: 下载 takes it as the default button, as when asked.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        !download_->autoDefault()) {
        download_->setAutoDefault(true);
        cancel_->setAutoDefault(true);
    }
    QDialog::changeEvent(event);
}

void NewVersionPrompt::download() {
    if (!services_.updateHint.isEmpty())
        services_.messages->inform(this, services_.updateHint,
                                   QString::fromUtf8(text::kVersionHintTitle));
    else
        openWebPage(this, services_,
                    QUrl(QString::fromUtf8(brand::kWebAddress) +
                         QString::fromUtf8(brand::kDownloadPagePath)));
    close();
}

NewVersionPrompt* showNewVersionPrompt(QWidget* mainWindow, const Services& services,
                                       PromptFocus focus) {
    // A prompt that is closing but not yet deleted does not count as open.
    NewVersionPrompt* prompt = nullptr;
    for (NewVersionPrompt* open :
         mainWindow->findChildren<NewVersionPrompt*>(QString(), Qt::FindDirectChildrenOnly))
        if (open->isVisible()) prompt = open;
    if (prompt) {
        prompt->raise();
        if (focus == PromptFocus::Take) prompt->activateWindow();
        return prompt;
    }
    prompt = new NewVersionPrompt(services, mainWindow, focus);
    prompt->show();
    return prompt;
}

} // namespace pelmora
