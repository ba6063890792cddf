#include "platform/message_box.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QMessageBox>

namespace pelmora {

namespace {

// Qt sizes a box for its title in a small title-bar font with little room beside it; a
// desktop draws the title larger, between its icon and its buttons, and cuts a short box's
// title ("错…"). The box is made wide enough for the title as desktops draw it.
class TitledMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box to its text
        const int wanted = titleBarWidth(windowTitle(), font());
        if (width() < wanted) setFixedWidth(wanted);
    }
};

} // namespace

int titleBarWidth(const QString& title, const QFont& font) {
    // Up to half as large again, and bold, with room for the window icon and three buttons.
    QFont titleFont = font;
    titleFont.setPointSizeF(font.pointSizeF() * 1.5);
    titleFont.setBold(true);
    constexpr int kIconAndButtons = 4 * 32 + 24;
    return QFontMetrics(titleFont).horizontalAdvance(title) + kIconAndButtons;
}

MessageAnswer QtMessageBoxes::show(QWidget* parent, const QString& text, MessageIcon icon,
                                   MessageButtons buttons, const QString& title) {
    TitledMessageBox box(parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(title.isEmpty() ? kApplicationTitle : title);
    box.setText(text);
    box.setIcon(icon == MessageIcon::Warning       ? QMessageBox::Warning
                : icon == MessageIcon::Information ? QMessageBox::Information
                                                   : QMessageBox::NoIcon);
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
    return MessageAnswer::Ok;
}

} // namespace pelmora
