#pragma once
// The new-version prompt: offers the download page when the maker publishes another
// version. Modeless and kept above the other windows.

#include "platform/services.h"

#include <QDialog>

namespace pelmora {

// Whether the prompt takes the keyboard when it appears.
enum class PromptFocus {
    Take,  // asked for (检查更新): the focus starts on 下载
    Leave, // from the quiet check at start-up: typing in the main window goes on, and Enter
           // means 下载 only once the user has moved into the prompt
};

class NewVersionPrompt : public QDialog {
    Q_OBJECT
public:
    NewVersionPrompt(const Services& services, QWidget* mainWindow, PromptFocus focus);

    void download(); // Command1
    // 下载 shows hint over the prompt instead of opening the download page.
    void showHintOnDownload(MessageBoxes& messages, const QString& hint);

protected:
    void changeEvent(QEvent* event) override;

private:
    Services services_;
    QPushButton* download_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Shows the prompt centred on the main window; while one is open, brings that one to the
// front instead (without the focus when focus says to leave it).
NewVersionPrompt* showNewVersionPrompt(QWidget* mainWindow, const Services& services,
                                       PromptFocus focus = PromptFocus::Take);

} // namespace pelmora
