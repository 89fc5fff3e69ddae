/*
 * Asks for a line number and closes with OK only when the number lies within the document. The
 * caller passes the current and last line to offer, shows the dialog and reads line once it was
 * accepted. A refused entry keeps the dialog open with a message, ready to be typed over.
 */
#include "go_to_line.h"

#include "form_controls.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

GoToLineDialog::GoToLineDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("GoToLineDialog");
    setWindowTitle("Gehe zu Zeile");
    setFont(formFont(8, true));
    auto* column = new QVBoxLayout(this);
    label_ = new QLabel(this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("LineEdit");
    // Digits only; what is too large for the document is refused at OK.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,9}"), edit_));
    label_->setBuddy(edit_);
    message_ = new QLabel(this);
    message_->setObjectName("LineMessage");
    message_->setWordWrap(true);
    message_->setStyleSheet("color: #B00020");
    message_->hide();
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OkButton");
    ok->setDefault(true);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole)->setObjectName("CancelButton");
    // accept is virtual, so naming QDialog's version here still runs the range check below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(label_);
    column->addWidget(edit_);
    column->addWidget(message_);
    column->addWidget(buttons);
    setMinimumWidth(260);
}

// Must run before a showing, as accept checks against the last line kept here. It also clears away
// the message of an earlier refusal.
void GoToLineDialog::offer(int currentLine, int lastLine) {
    lastLine_ = lastLine;
    label_->setText(QString("&Zeilennummer (1 bis %1):").arg(lastLine));
    edit_->setText(QString::number(currentLine));
    message_->hide();
}

void GoToLineDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The number offered is typed over.
    edit_->selectAll();
    edit_->setFocus();
}

// Checks nothing itself: an empty field gives 0, so the value counts only after an accepted close.
int GoToLineDialog::line() const {
    return edit_->text().toInt();
}

void GoToLineDialog::accept() {
    bool ok = false;
    const int wanted = edit_->text().toInt(&ok);
    // An empty field fails the conversion. With 120 lines, 0 and 121 are refused, while 1, 120 and
    // 007, read as 7, pass.
    if (!ok || wanted < 1 || wanted > lastLine_) {
        message_->setText(QString("Bitte eine Zeilennummer von 1 bis %1 eingeben.").arg(lastLine_));
        message_->show();
        edit_->selectAll();
        edit_->setFocus();
        return;
    }
    QDialog::accept();
}
