#include "document_form.h"

#include "button_pictures.h"
#include "document_windows.h"
#include "html_highlighter.h"
#include "main_form.h"
#include "memo_edit.h"
#include "settings_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMdiArea>

TForm1::TForm1(TMainForm* mainForm) : mainForm_(mainForm) {
    setObjectName("Form1");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kUntitled);
    setWindowIcon(QIcon(drawPicture(Picture::Document, 32)));
    setUpDocumentWindow(this);
    Memo1 = new MemoEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidget(Memo1);
    highlightDocument(Memo1, mainForm->TabbedNotebookDlg->CheckBox7);
    resize(435, 226);
    FormCreate();
}

void TForm1::FormCreate() {
    mainForm_->EnableTheMenu(true);
    const TTabbedNotebookDlg* settings = mainForm_->TabbedNotebookDlg;
    Memo1->setFont(settings->documentFont());
    Memo1->setWordWrap(settings->CheckBox1->isChecked());
    Memo1->setText(settings->CheckBox2->isChecked() ? kHtmlSkeleton : "");
    Memo1->moveCursor(QTextCursor::Start);
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    QMdiSubWindow::closeEvent(event);
}

void TForm1::FormClose() {
    if (mainForm_->documents().size() == 1)
        mainForm_->EnableTheMenu(false);
    mainForm_->documentClosing(this);
}
