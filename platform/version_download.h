#pragma once
// Fetching the small version file from the maker's web site. The body stays in memory: no
// file on disk, so nothing left lying there by an earlier run or by anyone else can pass
// for a fresh download.

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <optional>

class QObject;
class QUrl;

namespace pelmora {

inline constexpr int kDownloadTimeoutMs = 5000;        // the whole transfer, connect included
inline constexpr qint64 kDownloadMaxBytes = 64 * 1024; // a version file is a few bytes
inline constexpr int kDownloadMaxRedirects = 3;

using DownloadDone = std::function<void(std::optional<QByteArray> body)>;

// Fetches an http or https url without any proxy. done runs exactly once, later, from the
// event loop: with the complete body of a 2xx answer, or empty for anything else (another
// scheme, no answer within timeoutMs, a refused or broken connection, an error status, a
// body over kDownloadMaxBytes, more than kDownloadMaxRedirects redirects or one that
// redirectAllowed refuses). The transfer belongs to context: destroying context cancels it
// and done never runs. Never blocks.
void fetchSmallFile(const QUrl& url, QObject* context, DownloadDone done,
                    int timeoutMs = kDownloadTimeoutMs);

// A redirect may lead only to http or https, and never from https down to plain http.
bool redirectAllowed(const QUrl& from, const QUrl& to);

} // namespace pelmora
