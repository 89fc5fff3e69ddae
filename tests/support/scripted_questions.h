#pragma once
// Scripted answers for every modal question, installed for the lifetime of
// the object. Each question takes the next answer of its kind and is
// recorded; a question without a prepared answer is recorded as unexpected
// and answered as if the user closed it.

#include "modal_questions.h"

#include <QDialog>
#include <QList>
#include <deque>
#include <functional>

class ScriptedQuestions : public ModalQuestions {
public:
    ScriptedQuestions();
    ~ScriptedQuestions() override;

    // Answers, taken in order.
    std::deque<BoxAnswer> boxAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    // What to do with a shown dialog: act on its controls, then return the
    // result code (e.g. after calling accept() or close()).
    std::deque<std::function<int(QDialog*)>> dialogAnswers;
    // What to do in the print dialog and the printer set-up: choose on the
    // printer, then return true for OK or false for cancel.
    std::deque<std::function<bool(QPrinter&)>> printAnswers;
    std::deque<std::function<bool(QPrinter&)>> printSetupAnswers;

    // What was asked.
    QList<MessageBoxRequest> boxes;
    QList<FileDialogRequest> fileDialogs;
    QList<QDialog*> dialogs;
    QList<QPrinter*> printDialogs;
    QList<QPrinter*> printSetupDialogs;
    QStringList unexpected;

    BoxAnswer messageBox(QWidget* owner, const MessageBoxRequest& request) override;
    std::optional<QString> fileDialog(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QFont> fontDialog(QWidget* owner, const QFont& initial) override;
    int execDialog(QDialog* dialog) override;
    bool printDialog(QWidget* owner, QPrinter& printer) override;
    bool printSetupDialog(QWidget* owner, QPrinter& printer) override;
};
