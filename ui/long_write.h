#pragma once
// A file written on a thread of its own while the window answers: after a moment without an
// end it shows its progress with 取消 (exportProgress). The writer is told to stop when 取消 is
// chosen or the program is asked to quit; stopped or failed, it must leave nothing changed.

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace pelmora {

struct LongWrite {
    bool written = false;
    bool cancelled = false; // by the user, with 取消, or by a request to quit
    QString error;          // why it was not written, when it was not cancelled
};

// Told how much of total is done; false asks the writer to stop.
using KeepGoing = std::function<bool(std::uint64_t done)>;
// Runs on the writing thread: true when the file is written whole, else error says why.
using Writer = std::function<bool(const KeepGoing& keepGoing, QString* error)>;

// title and label: the progress box's caption and what it says ("正在导出…").
LongWrite writeWithProgress(QWidget* window, const QString& title, const QString& label,
                            std::uint64_t total, const Writer& write);

} // namespace pelmora
