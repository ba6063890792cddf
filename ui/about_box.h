#pragma once
// The About box: name, version, purpose, the maker's addresses, and the button that checks
// for a new version. One per main window, made on first use and kept until the program ends.

#include "platform/services.h"

#include <QDialog>

class QPushButton;

namespace pelmora {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const Services& services, QWidget* mainWindow);

    void checkForUpdate(); // the reporting version check

protected:
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

private:
    Services services_;
    QPushButton* checkButton_ = nullptr;
};

// The main window's About box, made hidden on first use.
AboutBox* aboutBoxOf(QWidget* mainWindow, const Services& services);
// Menu aboutt: shows the box, or brings it to the front.
void showAboutBox(QWidget* mainWindow, const Services& services);
// Menu update: the box's version check, as its "检查更新" runs it; a box not shown stays hidden.
void checkForUpdate(QWidget* mainWindow, const Services& services);

} // namespace pelmora
