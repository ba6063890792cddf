/*
 * Fades a result widget with an opacity effect while its input has changed, and guards actions
 * that take a result out of the window with a hint box that explains the refusal.
 */
#include "ui/stale_marking.h"

#include "platform/message_box.h"
#include "ui/texts.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace pelmora {

namespace {

// Faded towards the background, light or dark, yet still readable and copyable.
constexpr double kStaleOpacity = 0.45;

} // namespace

void showStale(QWidget* result, bool stale) {
    if (!stale) {
        // Setting a null effect deletes the widget's current effect, including one set elsewhere.
        result->setGraphicsEffect(nullptr);
        return;
    }
    // An existing effect of any kind is left in place, so repeated calls never stack fades.
    if (result->graphicsEffect()) return;
    auto* fade = new QGraphicsOpacityEffect(result);
    fade->setOpacity(kStaleOpacity);
    result->setGraphicsEffect(fade);
}

bool refuseMissingOrStale(QWidget* window, MessageBoxes& messages, bool present, bool stale,
                          const char* whenNone) {
    if (present && !stale) return false;
    // When a result is both missing and stale, the stale text wins.
    messages.inform(window, QString::fromUtf8(stale ? text::kStaleResult : whenNone),
                    QString::fromUtf8(text::kHintTitle));
    return true;
}

} // namespace pelmora
