#pragma once
// Stand-ins for the message boxes, the desktop and the file dialogs, shared by the window
// tests, the measuring drivers and the screenshot renderer: nothing pops up, nothing opens,
// what was asked is recorded, and every question gets the answer it was given.

#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/plan_dialogs.h"
#include "platform/services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <optional>

namespace pelmora::doubles {

struct ShownMessage {
    QString text;
    MessageIcon icon;
    MessageButtons buttons;
    QString title; // as shown: the application's title when none was given
};

class ScriptedMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(QWidget* parent, const QString& text, MessageIcon icon,
                       MessageButtons buttons, const QString& title) override;

    QList<ShownMessage> shown;
    std::deque<MessageAnswer> answers;           // for Yes/No questions, in order
    MessageAnswer otherwise = MessageAnswer::No; // once the answers have run out
};

class RecordingDesktop : public Desktop {
public:
    bool openUrl(const QUrl& url) override;
    bool openTextFile(const QString& path, QString* reason) override;

    QList<QUrl> urls;
    QStringList files;
    bool succeed = true;
    QString failure = QStringLiteral("查看程序不在"); // why a text file does not open
};

class ScriptedDialogs : public Dialogs {
public:
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    std::optional<QString> askText(QWidget* parent, const QString& caption,
                                   const QString& label) override;

    QString fileName;            // the answer to the save dialog; empty: cancelled
    std::optional<QString> text; // the answer to the text dialog; empty: cancelled
    QStringList suggested;
};

// The address plan window's dialogs: each answers from its queue, or cancels once it is empty;
// every form asked is recorded.
class ScriptedPlanDialogs : public PlanDialogs {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QString& filter) override;
    UnsavedAnswer askUnsaved(QWidget* parent, const QString& text) override;
    std::optional<QStringList> askForm(QWidget* parent, const QString& caption,
                                       const QList<FormField>& fields) override;
    std::optional<QString> askColour(QWidget* parent, const QString& initial) override;

    std::deque<QString> fileNames;     // open and save dialogs alike
    std::deque<UnsavedAnswer> unsaved; // empty: 取消
    std::deque<QStringList> forms;
    std::optional<QString> colour;
    QStringList unsavedAsked;
    QStringList formsAsked; // their captions
};

// What a measuring driver or the screenshot renderer gives its windows: every question
// answered Yes, nothing opened, no version check and no address to fetch.
struct QuietServices {
    QuietServices();
    // answering, when given, takes the questions in place of messages.
    Services services(MessageBoxes* answering = nullptr);

    ScriptedMessageBoxes messages;
    RecordingDesktop desktop;
    ScriptedDialogs dialogs;
    ScriptedPlanDialogs planDialogs;
};

// Before the application is made: offscreen, unless QT_QPA_PLATFORM names a platform.
// Offscreen's own screen (800x600) is smaller than the main window's design: its screen is
// then a desktop's, as large as the X server tests' (1280x1024), or the size that
// PELMORA_TEST_SCREEN gives ("1366x768").
void preferOffscreen();

} // namespace pelmora::doubles
