#include "platform/program_icon.h"

#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>

// The icon lives in a static library: register it before the first read.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace pelmora {

namespace {

// Read as PNG by name, no guessing: to guess, the reader loads every image-format plugin.
QPixmap readPicture() {
    initIconResources();
    QImageReader reader(QStringLiteral(":/icons/pelmora.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// Decodes the picture when the icon is first drawn or asked for its sizes, not when a window
// is given it: a window system that shows no icons never pays for it.
class ProgramIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return decoded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return decoded().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return decoded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return decoded().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("pelmora-program-icon"); }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

private:
    const QIcon& decoded() {
        if (decoded_.isNull()) decoded_ = QIcon(readPicture());
        return decoded_;
    }

    QIcon decoded_;
};

} // namespace

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}

QPixmap programPicture() {
    return readPicture();
}

} // namespace pelmora
