#pragma once
// A document window: an MDI child holding the document's whole text in
// Memo1. Its caption is the document's file name, or "unbenannt"; a changed
// document shows the window-modified mark beside it.

#include "html_skeleton.h"
#include "document.h"

#include <QMdiSubWindow>

class MemoEdit;
class TMainForm;

class TForm1 : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TForm1(TMainForm* mainForm);

    MemoEdit* Memo1 = nullptr;

    Document* document() const { return document_; }
    // The document's file name or "unbenannt".
    QString caption() const { return document_->caption(); }

    void FormCreate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormClose();
    void showCaption();

    TMainForm* mainForm_;
    Document* document_ = nullptr;
};
