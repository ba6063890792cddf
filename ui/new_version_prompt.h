#pragma once
// The new-version prompt: offers the download page when the maker publishes another
// version. Modeless and kept above the other windows.

#include <QDialog>

namespace pelmora {

class Desktop;

class NewVersionPrompt : public QDialog {
    Q_OBJECT
public:
    NewVersionPrompt(Desktop& desktop, QWidget* mainWindow);

    void download(); // Command1

private:
    Desktop& desktop_;
};

// Shows the prompt centred on the main window; while one is open, brings that one to the
// front instead.
NewVersionPrompt* showNewVersionPrompt(QWidget* mainWindow, Desktop& desktop);

} // namespace pelmora
