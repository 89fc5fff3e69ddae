/*
 * Answers modal questions from prepared queues in place of a user. While the object lives it is
 * the installed ModalQuestions, and a test fills the queues before it triggers a question. Each
 * handler takes the front entry of its queue, and an empty queue leads to a cancel and a note in
 * unexpected.
 */
#include "scripted_questions.h"

ScriptedQuestions::ScriptedQuestions() {
    ModalQuestions::install(this);
}

ScriptedQuestions::~ScriptedQuestions() {
    // This installs null and not an earlier object, so the lifetimes of two such objects must not
    // overlap.
    ModalQuestions::install(nullptr);
}

BoxAnswer ScriptedQuestions::messageBox(QWidget*, const MessageBoxRequest& request) {
    boxes.append(request);
    if (boxAnswers.empty()) {
        unexpected.append("box: " + request.text);
        return BoxAnswer::Closed;
    }
    const BoxAnswer answer = boxAnswers.front();
    boxAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedQuestions::fileDialog(QWidget*, const FileDialogRequest& request) {
    fileDialogs.append(request);
    if (fileAnswers.empty()) {
        unexpected.append("file dialog: " + request.title);
        return std::nullopt;
    }
    // A queue entry without a value is a prepared cancel and is not noted as unexpected, unlike an
    // empty queue.
    const bool chosen = fileAnswers.front().has_value();
    const QString name = fileAnswers.front().value_or(QString());
    fileAnswers.pop_front();
    return chosen ? std::optional<QString>(name) : std::nullopt;
}

std::optional<QFont> ScriptedQuestions::fontDialog(QWidget*, const QFont&) {
    if (fontAnswers.empty()) {
        unexpected.append("font dialog");
        return std::nullopt;
    }
    auto answer = fontAnswers.front();
    fontAnswers.pop_front();
    return answer;
}

int ScriptedQuestions::execDialog(QDialog* dialog) {
    // Only the pointer is kept, so it must not be followed once the dialog has been destroyed.
    dialogs.append(dialog);
    if (dialogAnswers.empty()) {
        unexpected.append("dialog: " + dialog->windowTitle());
        dialog->reject();
        return QDialog::Rejected;
    }
    auto answer = dialogAnswers.front();
    // The entry is removed before it runs, so a further dialog opened by the answer takes the next
    // entry and not the same one again.
    dialogAnswers.pop_front();
    // The dialog is shown without an event loop of its own; the answer acts on it directly and its
    // result stands for that of exec().
    dialog->show();
    return answer(dialog);
}

namespace {

// The queue and both lists are the caller's members, passed by reference, so taking an answer and
// recording the question take effect there.
bool answerPrinterQuestion(std::deque<std::function<bool(QPrinter&)>>& answers,
                           QList<QPrinter*>& asked, QStringList& unexpected, const char* what,
                           QPrinter& printer) {
    asked.append(&printer);
    if (answers.empty()) {
        unexpected.append(what);
        return false;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer(printer);
}

} // namespace

bool ScriptedQuestions::printDialog(QWidget*, QPrinter& printer) {
    return answerPrinterQuestion(printAnswers, printDialogs, unexpected, "print dialog", printer);
}

bool ScriptedQuestions::printSetupDialog(QWidget*, QPrinter& printer) {
    return answerPrinterQuestion(printSetupAnswers, printSetupDialogs, unexpected,
                                 "print setup dialog", printer);
}
