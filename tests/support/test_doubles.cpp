/*
 * Implements the scripted message boxes, desktop and dialogs: each call records what it was given,
 * then answers from a queue or a preset field, falling back to a fixed answer once the queue is
 * empty. QuietServices bundles them into a Services value with the version check and its address
 * switched off. preferOffscreen must run before the QApplication is made, since it sets the
 * platform through the environment.
 */
#include "tests/support/test_doubles.h"

#include <QFile>
#include <QList>
#include <QTemporaryFile>
#include <QtGlobal>

namespace pelmora::doubles {

MessageAnswer ScriptedMessageBoxes::show(QWidget*, const QString& text, MessageIcon icon,
                                         MessageButtons buttons, const QString& title) {
    // The title is stored as the box would show it, so tests compare against the application's
    // title when the caller passed none.
    shown.append({text, icon, buttons, title.isEmpty() ? kApplicationTitle : title});
    // Ok-only boxes never consume a scripted answer: with answers [Yes], an information box then a
    // Yes/No question get Ok and Yes respectively.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (answers.empty()) return otherwise;
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

bool RecordingDesktop::openUrl(const QUrl& url) {
    urls.append(url);
    return succeed;
}

bool RecordingDesktop::openTextFile(const QString& path, QString* reason) {
    files.append(path);
    // The reason is written only on failure, and only when the caller passed somewhere to put it.
    if (!succeed && reason) *reason = failure;
    return succeed;
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString&, const QString& suggestedPath,
                                      const QString&) {
    suggested.append(suggestedPath);
    return fileName;
}

std::optional<QString> ScriptedDialogs::askText(QWidget*, const QString&, const QString&) {
    return text;
}

namespace {

// Moves the front element out and drops it; an empty queue yields the fallback instead.
template <typename T> T takeFront(std::deque<T>& queue, T otherwise) {
    if (queue.empty()) return otherwise;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

} // namespace

QString ScriptedPlanDialogs::openFileName(QWidget*, const QString&, const QString&) {
    return takeFront(fileNames, QString());
}

QString ScriptedPlanDialogs::saveFileName(QWidget*, const QString&, const QString&,
                                          const QString&) {
    return takeFront(fileNames, QString());
}

UnsavedAnswer ScriptedPlanDialogs::askUnsaved(QWidget*, const QString& text) {
    unsavedAsked.append(text);
    return takeFront(unsaved, UnsavedAnswer::Cancel);
}

std::optional<QStringList> ScriptedPlanDialogs::askForm(QWidget*, const QString& caption,
                                                        const QList<FormField>&) {
    formsAsked.append(caption);
    // Checked before takeFront so an empty queue cancels the form (nullopt) rather than answering
    // with an empty list.
    if (forms.empty()) return std::nullopt;
    return takeFront(forms, QStringList());
}

std::optional<QString> ScriptedPlanDialogs::askColour(QWidget*, const QString&) {
    return colour;
}

// Questions are answered Yes once the queue runs out, and every desktop open reports failure.
QuietServices::QuietServices() {
    messages.otherwise = MessageAnswer::Yes;
    desktop.succeed = false;
}

Services QuietServices::services(MessageBoxes* answering) {
    // The plan dialogs are not part of the constructor's three, so they are set afterwards.
    Services quiet{answering ? answering : &messages, &desktop, &dialogs};
    quiet.planDialogs = &planDialogs;
    quiet.versionFileUrl = QUrl();
    quiet.checkVersionAtStart = false;
    return quiet;
}

void preferOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A platform the environment already named, other than offscreen, is left untouched with its
    // own screen.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
    QByteArray size = qgetenv("PELMORA_TEST_SCREEN");
    if (size.isEmpty()) size = "1280x1024";
    // "1366x768" splits into "1366" and "768"; anything that does not split into exactly two parts
    // stops the program below.
    const QList<QByteArray> sides = size.split('x');
    // Read when the application is made; kept until the program ends.
    static QTemporaryFile config;
    if (sides.size() != 2 || !config.open()) qFatal("PELMORA_TEST_SCREEN: %s", size.constData());
    config.write("{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " +
                 sides[0] + ", \"height\": " + sides[1] +
                 ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}");
    config.close();
    // The offscreen platform reads its screen from this JSON file; the path is encoded the way the
    // file system expects.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}

} // namespace pelmora::doubles
