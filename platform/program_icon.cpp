#include "program_icon.h"

#include <QIcon>
#include <QPixmap>

// The icon lives in a static library: register it before the first read.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace pelmora {

namespace {
const char* const kIconPath = ":/icons/pelmora.png";
}

QIcon programIcon() {
    initIconResources();
    return QIcon(QLatin1String(kIconPath));
}

QPixmap programPicture() {
    initIconResources();
    return QPixmap(QLatin1String(kIconPath));
}

} // namespace pelmora
