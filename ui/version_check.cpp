#include "ui/version_check.h"

#include "core/version_file.h"
#include "platform/first_paint.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "platform/version_download.h"
#include "ui/new_version_prompt.h"
#include "ui/texts.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string_view>

namespace pelmora {

namespace {

const QString kTitle = QString::fromUtf8(text::kVersionHintTitle);

// Shown for the whole reporting check; it goes with the check, also when the window that
// ran it closes before the answer.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

QWidget* mainWindowOf(QWidget* window) {
    while (window->parentWidget())
        window = window->parentWidget();
    return window;
}

} // namespace

void checkVersion(QWidget* from, CheckForm form, const Services& services,
                  std::function<void()> done) {
    const bool reporting = form == CheckForm::Reporting;
    auto busy = reporting ? std::make_shared<BusyCursor>() : nullptr;
    MessageBoxes* messages = services.messages;
    fetchSmallFile(
        services.versionFileUrl, from,
        [=, busy = std::move(busy)](std::optional<QByteArray> body) mutable {
            busy.reset();
            const QPointer<QWidget> stillOpen(from); // a message box runs its own loop
            QWidget* messageParent = from->isVisible() ? from : mainWindowOf(from);
            // A body without a readable code (an error page, say) fails like no answer.
            const auto published = body ? publishedVersionCode(std::string_view(
                                              body->constData(), std::size_t(body->size())))
                                        : std::nullopt;
            if (!published) {
                // Whatever failed, the user can only check the connection and try again.
                if (reporting)
                    messages->inform(messageParent, QString::fromUtf8(text::kNoNetwork), kTitle);
            } else if (isOtherVersion(*published)) {
                showNewVersionPrompt(mainWindowOf(from), services,
                                     reporting ? PromptFocus::Take : PromptFocus::Leave);
            } else if (reporting) {
                messages->inform(messageParent, QString::fromUtf8(text::kNoNewVersion), kTitle);
            }
            if (done && stillOpen) done();
        },
        services.versionCheckTimeoutMs);
}

void startQuietVersionCheck(QWidget* mainWindow, const Services& services) {
    // The network and TLS libraries the check loads would otherwise come before the window.
    afterFirstPaint(mainWindow, [mainWindow, services] {
        checkVersion(mainWindow, CheckForm::Quiet, services);
    });
}

} // namespace pelmora
