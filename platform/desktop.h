#pragma once
// Handing a web page or a file to the desktop: no shell, no command line built from text.

#include <QString>
#include <QUrl>

namespace pelmora {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url) = 0;                  // in the browser
    virtual bool openTextFile(const QString& absolutePath) = 0; // in a text viewer
};

class SystemDesktop final : public Desktop {
public:
    bool openUrl(const QUrl& url) override;
    bool openTextFile(const QString& absolutePath) override;
};

} // namespace pelmora
