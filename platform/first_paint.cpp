#include "platform/first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace pelmora {

namespace {

// Lives as the window's child, so it goes with the window.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> run)
        : QObject(window), run_(std::move(run)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint is still under way: wait for the next turn of the event loop.
            QTimer::singleShot(0, watched, std::move(run_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> run_;
};

} // namespace

void afterFirstPaint(QWidget* window, std::function<void()> run) {
    new FirstPaintWatch(window, std::move(run));
}

} // namespace pelmora
