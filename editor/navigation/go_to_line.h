#pragma once
// "Gehe zu Zeile": asks for a line number of the current document, from 1
// to its last line, and puts the caret at the start of that line. A number
// outside the document is refused in the dialog, which stays open.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class GoToLineDialog : public QDialog {
    Q_OBJECT
public:
    explicit GoToLineDialog(QWidget* parent);

    // Offers the lines 1 to lastLine, starting with the caret's line.
    void offer(int currentLine, int lastLine);
    // The line chosen with OK.
    int line() const;

    QLineEdit* lineEdit() const { return edit_; }
    QLabel* message() const { return message_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QLabel* message_ = nullptr;
    int lastLine_ = 1;
};
