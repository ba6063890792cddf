#pragma once
// Small system operations the program relies on.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;
class QWidget;

namespace pelmora {

void setClipboardText(const QString& text);
// Puts plain text on the clipboard that render makes only when someone pastes it, anew for
// each paste: copying a long list then costs neither time nor memory until it is used.
void setClipboardText(std::function<QString()> render);

// The user's temp folder, ending with a separator; empty when there is none that takes files
// (TMPDIR names no absolute, existing, writable folder).
QString tempFolderPath();

// The program's own resource of the given numeric id and type.
std::optional<QByteArray> resourceData(int id, const QString& type);

// Writes a file completely beside its final place, then puts it there in one step. A
// symbolic link or anything else lying under that name is replaced, never written through;
// on any failure nothing under that name changes. write returns false to give up. On
// failure, error (when given) says why, in the system's words.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                         QString* error = nullptr);
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The window stays above every window that is not itself kept on top.
void keepOnTop(QWidget* window);

} // namespace pelmora
