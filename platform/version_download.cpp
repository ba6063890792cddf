#include "platform/version_download.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace pelmora {

namespace {

bool isWebUrl(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// One manager for the program's life: Qt 6.4 deletes a manager whose HTTP thread is busy only
// after waiting up to 5 s for it, on the calling thread. Transfers that end are aborted
// instead, which never waits.
QPointer<QNetworkAccessManager> sharedManager;

// Goes while the application object is still whole: a TLS connection closed any later finds
// no application to report to.
void deleteNetworkManager() {
    delete sharedManager;
}

QNetworkAccessManager& networkManager() {
    if (!sharedManager) {
        sharedManager = new QNetworkAccessManager(QCoreApplication::instance());
        qAddPostRoutine(deleteNetworkManager);
        // Only the maker's host is ever asked: no proxy found by auto-detection or in the
        // environment sees the request.
        sharedManager->setProxy(QNetworkProxy::NoProxy);
    }
    return *sharedManager;
}

// One transfer, from the request to the answer. It lives as a child of the caller's context,
// so the caller going away takes the transfer with it.
class Download final : public QObject {
public:
    Download(const QUrl& url, QObject* context, DownloadDone done, int timeoutMs)
        : QObject(context), done_(std::move(done)), current_(url) {
        deadline_.setSingleShot(true);
        deadline_.setTimerType(Qt::PreciseTimer); // a coarse timer may fire early
        connect(&deadline_, &QTimer::timeout, this, [this] { fail(); });
        if (!isWebUrl(url)) {
            fail();
            return;
        }
        deadline_.start(timeoutMs);

        QNetworkRequest request(url);
        // Qt itself refuses a step down from https to http; onRedirected checks each hop
        // once more, and ends the transfer on anything but http or https.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setMaximumRedirectsAllowed(kDownloadMaxRedirects);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        // One small file per check: nothing to keep the connection for. Kept alive, Qt's
        // network thread reads on through an endless body after an abort to free it.
        request.setRawHeader("Connection", "close");
        reply_ = networkManager().get(request);
        // Qt reads ahead of the caller without bound unless told: with this, it stops once
        // one byte past the cap waits unread, whatever the body's framing.
        reply_->setReadBufferSize(kDownloadMaxBytes + 1);
        connect(reply_, &QNetworkReply::redirected, this, &Download::onRedirected);
        connect(reply_, &QNetworkReply::metaDataChanged, this, &Download::onMetaData);
        connect(reply_, &QNetworkReply::readyRead, this, &Download::take);
        connect(reply_, &QNetworkReply::finished, this, &Download::onFinished);
    }
    ~Download() override { endTransfer(); }

private:
    void onRedirected(const QUrl& to) {
        if (++redirects_ > kDownloadMaxRedirects || !redirectAllowed(current_, to)) {
            fail();
            return;
        }
        current_ = to;
    }

    void onMetaData() {
        // A body announced as too large is refused before it arrives.
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kDownloadMaxBytes) fail();
    }

    // Reads as the bytes come, so an endless body is cut off at the cap.
    bool take() {
        body_ += reply_->read(kDownloadMaxBytes + 1 - body_.size());
        if (body_.size() > kDownloadMaxBytes) {
            fail();
            return false;
        }
        return true;
    }

    void onFinished() {
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An error covers a connection closed before the announced length as well.
        if (reply_->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            fail();
            return;
        }
        if (take()) deliver(true);
    }

    void fail() { deliver(false); }

    // The reply belongs to the shared manager: stop it and let it go.
    void endTransfer() {
        if (!reply_) return;
        reply_->disconnect(this);
        const bool cutShort = !reply_->isFinished();
        if (cutShort) reply_->abort();
        reply_->deleteLater();
        reply_ = nullptr;
        // Qt's network thread may go on reading an aborted body to free its connection, for
        // ever when the body is endless: closing every connection stops it.
        if (cutShort)
            QMetaObject::invokeMethod(
                &networkManager(), [] { networkManager().clearConnectionCache(); },
                Qt::QueuedConnection);
    }

    // Ends the transfer and hands the answer over from the event loop, never from inside a
    // signal of the reply: the caller may close windows, and with them this transfer.
    void deliver(bool complete) {
        if (delivered_) return;
        delivered_ = true;
        deadline_.stop();
        endTransfer();
        QMetaObject::invokeMethod(
            this,
            [this, complete] {
                DownloadDone done = std::move(done_);
                std::optional<QByteArray> body;
                if (complete) body = std::move(body_);
                // The answer may close the context: this must not die in its own call.
                setParent(nullptr);
                deleteLater();
                if (done) done(std::move(body));
            },
            Qt::QueuedConnection);
    }

    DownloadDone done_;
    QUrl current_;
    QTimer deadline_{this};
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
    int redirects_ = 0;
    bool delivered_ = false;
};

} // namespace

bool redirectAllowed(const QUrl& from, const QUrl& to) {
    if (!isWebUrl(to)) return false;
    return !(from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"));
}

void fetchSmallFile(const QUrl& url, QObject* context, DownloadDone done, int timeoutMs) {
    new Download(url, context, std::move(done), timeoutMs);
}

} // namespace pelmora
