#pragma once
// Handing a web page or a file to the desktop: no shell, no command line built from text.

#include <QString>
#include <QUrl>

namespace pelmora {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0; // in the browser
    // In a text viewer; false when none could be started, and reason (when given) says why.
    virtual bool openTextFile(const QString& absolutePath, QString* reason) = 0;
};

class SystemDesktop final : public Desktop {
public:
    bool openUrl(const QUrl& url) override;
    bool openTextFile(const QString& absolutePath, QString* reason) override;
};

} // namespace pelmora
