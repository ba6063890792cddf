/*
 * Hands the page to the desktop service; only if that returns false does it inform over `over`,
 * with the address filled into the text.
 */
#include "ui/web_page.h"

#include "platform/desktop.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "ui/texts.h"

#include <QUrl>

namespace pelmora {

void openWebPage(QWidget* over, const Services& services, const QUrl& page) {
    if (services.desktop->openUrl(page)) return;
    services.messages->inform(over, QString::fromUtf8(text::kNoBrowser).arg(page.toString()),
                              QString::fromUtf8(text::kHintTitle));
}

} // namespace pelmora
