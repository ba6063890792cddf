#pragma once
// Writing a file that may take seconds (a list's CSV, the report of 4,194,304 subnets) on a
// thread of its own, one at a time. The windows answer meanwhile; a write longer than a moment
// shows its progress with 取消. Cancelled or failed, nothing under the path changes. Quitting
// or closing the window that asked for it asks first; a signal to quit cancels it unasked.

#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QWidget;

namespace pelmora {

class MessageBoxes;

// The progress window's objectName, whichever window's file it shows.
inline constexpr const char* kWriteProgressName = "exportProgress";

struct LongWrite {
    bool written = false;
    bool cancelled = false; // by 取消, or by quitting
    QString error;          // why it was not written, when it was not cancelled
};

// Told how far the write has come (in the units of its total) after each piece; false stops
// it, with nothing written.
using WriteProgress = std::function<bool(std::uint64_t done)>;
// Writes the file, on the writing thread: true when it is whole, else false with the reason.
using FileWrite = std::function<bool(QString* error, const WriteProgress& progress)>;

// What the progress window says: its title, and the line above the bar.
struct WriteCaptions {
    QString title;
    QString label;
};

// Runs write on a thread of its own while window's thread shows the progress. Everything write
// uses must be its own or outlive the call: the windows can change meanwhile.
LongWrite writeWithProgress(QWidget* window, const WriteCaptions& captions, std::uint64_t total,
                            const FileWrite& write);

// Whether a write is under way and not yet cancelled: any, or one asked for by window (or by a
// control inside it).
bool writeUnderWay(const QWidget* window = nullptr);

// Before another write starts beside one under way: says it must wait, and true; else false.
bool refuseWhileWriting(QWidget* window, MessageBoxes& messages);

// Before quitting, or closing the window whose write is under way (within): true when none is,
// or when the user agreed to cancel it, which is then cancelled.
bool mayCancelWrites(QWidget* window, MessageBoxes& messages, const QString& question,
                     const QWidget* within = nullptr);

// The same question for a quit that other windows may still refuse (取消 to their unsaved
// work): the write goes on meanwhile, and while the answer lives those windows ask no more
// about it. cancel() once every window has agreed; an answer dropped uncalled keeps the write.
class QuitAnswer {
public:
    QuitAnswer(QWidget* window, MessageBoxes& messages, const QString& question);
    ~QuitAnswer();
    QuitAnswer(const QuitAnswer&) = delete;
    QuitAnswer& operator=(const QuitAnswer&) = delete;
    bool agreed() const { return agreed_; }
    void cancel();

private:
    bool agreed_ = false;
};

// Whether window is the progress window of a write (closing it cancels the write).
bool isWriteProgress(const QWidget* window);

// Every write under way stops, the earlier file staying as it was (a signal to quit).
void cancelWrites();

// The program's 退出: its keys work in the progress window too, where the keyboard is while a
// write runs.
void setQuitAction(QAction* quit);

} // namespace pelmora
