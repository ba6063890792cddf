#pragma once
// A web server on 127.0.0.1 for the version check. It runs in a thread of its own, so that
// what it does never counts against the window thread that is being watched. Each path
// answers with the bytes set up for it, or in one of the hostile ways a real server can:
// an endless body (chunked, or until the connection closes), one byte a second, a
// connection reset in the middle of the body, no answer at all. With a certificate it
// speaks TLS only.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <optional>
#include <sys/socket.h>

namespace pelmora::test {

struct TlsIdentity {
    QSslCertificate certificate;
    QSslKey key;
};

// A certificate for 127.0.0.1 signed by itself, which no client trusts; made with the openssl
// tool, empty when it is not installed.
inline std::optional<TlsIdentity> selfSignedIdentity() {
    // Qt loads its TLS library on first use; from the server's thread it complains.
    if (!QSslSocket::supportsSsl()) return std::nullopt;
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return std::nullopt;
    QFile keyFile(key);
    QFile certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    TlsIdentity identity{QSslCertificate(&certFile, QSsl::Pem),
                         QSslKey(&keyFile, QSsl::Ec, QSsl::Pem)};
    if (identity.certificate.isNull() || identity.key.isNull()) return std::nullopt;
    return identity;
}

class LocalServer {
public:
    explicit LocalServer(std::optional<TlsIdentity> tls = std::nullopt)
        : worker_(new Worker(this)) {
        worker_->moveToThread(&thread_);
        QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
        thread_.start();
        QMetaObject::invokeMethod(
            worker_, [this, &tls] { port_ = worker_->listen(tls); }, Qt::BlockingQueuedConnection);
        if (port_ == 0) qFatal("cannot listen on 127.0.0.1");
    }
    ~LocalServer() {
        thread_.quit();
        thread_.wait();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    QUrl url(const QString& path) const {
        const QString scheme = tls_ ? QStringLiteral("https") : QStringLiteral("http");
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port_).arg(path));
    }
    void file(const QByteArray& path, const QByteArray& body, int status = 200) {
        raw(path, head(status) + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
                      body);
    }
    void redirect(const QByteArray& path, const QByteArray& location) {
        raw(path, "HTTP/1.1 302 Found\r\nLocation: " + location +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    void raw(const QByteArray& path, const QByteArray& response, int delayMs = 0) {
        route(path, {Answer::Fixed, response, delayMs});
    }
    // Holds the connection open and says nothing.
    void silent(const QByteArray& path) { route(path, {Answer::Silent, {}, 0}); }
    void endlessChunked(const QByteArray& path) { route(path, {Answer::EndlessChunked, {}, 0}); }
    // Neither a length nor chunks: the body would end when the connection closes.
    void endlessUntilClose(const QByteArray& path) {
        route(path, {Answer::EndlessUntilClose, {}, 0});
    }
    // A small body, announced as such, sent one byte a second: only the time limit ends it.
    void trickle(const QByteArray& path) { route(path, {Answer::Trickle, {}, 0}); }
    void resetMidBody(const QByteArray& path) { route(path, {Answer::ResetMidBody, {}, 0}); }

    // The bytes of answers to path that the system has taken from the server so far.
    qint64 bytesSent(const QByteArray& path) const {
        const QMutexLocker lock(&mutex_);
        return sent_.value(path);
    }

    static QByteArray head(int status) {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nConnection: close\r\n";
    }

private:
    enum class Answer { Fixed, Silent, EndlessChunked, EndlessUntilClose, Trickle, ResetMidBody };
    struct Route {
        Answer answer = Answer::Fixed;
        QByteArray response;
        int delayMs = 0;
    };

    static constexpr qint64 kBlock = 16 * 1024;
    static constexpr qint64 kQueued = 256 * 1024; // kept waiting in the socket, at most

    void route(const QByteArray& path, Route r) {
        const QMutexLocker lock(&mutex_);
        routes_[path] = std::move(r);
    }
    Route routeFor(const QByteArray& path) const {
        const QMutexLocker lock(&mutex_);
        return routes_.value(path, {Answer::Fixed, head(404) + "Content-Length: 0\r\n\r\n", 0});
    }
    void countSent(const QByteArray& path, qint64 bytes) {
        const QMutexLocker lock(&mutex_);
        sent_[path] += bytes;
    }

    class Worker : public QObject {
    public:
        explicit Worker(LocalServer* owner) : owner_(owner) {}

        quint16 listen(const std::optional<TlsIdentity>& tls) {
            if (tls) {
                auto* secure = new QSslServer(this);
                QSslConfiguration config = QSslConfiguration::defaultConfiguration();
                config.setLocalCertificate(tls->certificate);
                config.setPrivateKey(tls->key);
                config.setPeerVerifyMode(QSslSocket::VerifyNone);
                secure->setSslConfiguration(config);
                server_ = secure;
                owner_->tls_ = true;
            } else {
                server_ = new QTcpServer(this);
            }
            connect(server_, &QTcpServer::pendingConnectionAvailable, this, &Worker::accept);
            return server_->listen(QHostAddress::LocalHost, 0) ? server_->serverPort() : 0;
        }

    private:
        void accept() {
            while (QTcpSocket* socket = server_->nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        }

        void serve(QTcpSocket* socket) {
            QByteArray& request = requests_[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n") || socket->property("served").toBool()) return;
            socket->setProperty("served", true);
            const QByteArray path = request.split(' ').value(1);
            const Route route = owner_->routeFor(path);
            connect(socket, &QTcpSocket::bytesWritten, this,
                    [this, path](qint64 bytes) { owner_->countSent(path, bytes); });
            connect(socket, &QObject::destroyed, this,
                    [this, socket] { requests_.remove(socket); });
            switch (route.answer) {
            case Answer::Fixed:
                QTimer::singleShot(route.delayMs, socket, [socket, route] {
                    socket->write(route.response);
                    socket->disconnectFromHost();
                });
                break;
            case Answer::Silent:
                break;
            case Answer::EndlessChunked:
                pumpForever(socket, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
                            QByteArray::number(kBlock, 16) + "\r\n" + block() + "\r\n");
                break;
            case Answer::EndlessUntilClose:
                pumpForever(socket, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", block());
                break;
            case Answer::Trickle: {
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
                auto* timer = new QTimer(socket);
                connect(timer, &QTimer::timeout, socket, [socket] { socket->write("2"); });
                timer->start(1000);
                break;
            }
            case Answer::ResetMidBody:
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" +
                              QByteArray(1000, '2'));
                socket->flush();
                QTimer::singleShot(100, socket, [socket] {
                    // No lingering: closing now sends a reset, not an orderly end.
                    const linger abrupt{1, 0};
                    setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abrupt,
                               sizeof abrupt);
                    socket->abort();
                });
                break;
            }
        }

        static QByteArray block() { return QByteArray(kBlock, '2'); }

        // Keeps the socket's queue topped up for as long as the peer takes the bytes.
        void pumpForever(QTcpSocket* socket, const QByteArray& first, const QByteArray& each) {
            socket->write(first);
            const auto topUp = [socket, each] {
                while (socket->state() == QAbstractSocket::ConnectedState &&
                       socket->bytesToWrite() < kQueued)
                    socket->write(each);
            };
            connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
            topUp();
        }

        LocalServer* owner_;
        QTcpServer* server_ = nullptr;
        QHash<QTcpSocket*, QByteArray> requests_;
    };

    QThread thread_;
    Worker* worker_;
    quint16 port_ = 0;
    bool tls_ = false;
    mutable QMutex mutex_;
    QHash<QByteArray, Route> routes_;
    QHash<QByteArray, qint64> sent_;
};

} // namespace pelmora::test
