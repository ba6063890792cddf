#include "ui/stale_marking.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace pelmora {

namespace {

// Faded towards the background, light or dark, yet still readable and copyable.
constexpr double kStaleOpacity = 0.45;

} // namespace

void showStale(QWidget* result, bool stale) {
    if (!stale) {
        result->setGraphicsEffect(nullptr);
        return;
    }
    if (result->graphicsEffect()) return;
    auto* fade = new QGraphicsOpacityEffect(result);
    fade->setOpacity(kStaleOpacity);
    result->setGraphicsEffect(fade);
}

} // namespace pelmora
