/*
 * Builds a document window and ties its memo and its document to the main form. The memo holds the
 * text, the document keeps the file name, encoding and modified state, and their signals update
 * the caption, the modified mark and the main form's notes. Options are applied once during
 * construction and again when the settings report a change. Closing goes through the main form,
 * which can keep the window open.
 */
#include "document_form.h"

#include "button_pictures.h"
#include "document_highlighting.h"
#include "main_form.h"
#include "mdi_child_window.h"
#include "memo_edit.h"
#include "settings.h"
#include "spelling_underline.h"
#include "typing_aids.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace {

const char kTooLargeNote[] = "Nicht eingefügt: über 32 KB";
const char kTooLargeForLargeNote[] = "Nicht eingefügt: über 256 MB";

// The document's limit follows the option "Große Dokumente erlauben".
void followLargeDocumentOption(MemoEdit* memo, const Settings& settings) {
    // The settings are captured by reference, so they must live as long as the memo; as the
    // receiver, the memo takes the connection with it when it is destroyed.
    const auto follow = [memo, &settings] {
        memo->allowLargeDocuments(settings.isOn(Switch::LargeDocuments));
    };
    follow();
    QObject::connect(&settings, &Settings::changed, memo, follow);
}

} // namespace

TForm1::TForm1(TMainForm* mainForm) : mainForm_(mainForm) {
    setObjectName("Form1");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(drawPicture(Picture::Document, 32)));
    setUpDocumentWindow(this);
    Memo1 = new MemoEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWidget(Memo1);
    connect(Memo1, &MemoEdit::editRefused, mainForm, [mainForm, memo = Memo1] {
        // The limit is looked up at the moment of refusal, because the option can change while the
        // window is open.
        mainForm->showNote(memo->allowsLargeDocuments() ? kTooLargeForLargeNote : kTooLargeNote);
    });
    followLargeDocumentOption(Memo1, mainForm->settings());
    document_ = new Document(Memo1, this);
    connect(document_, &Document::captionChanged, this, &TForm1::showCaption);
    connect(document_, &Document::modificationChanged, this, &QWidget::setWindowModified);
    connect(document_, &Document::statusChanged, mainForm, &TMainForm::showDocumentEncoding);
    const Settings& settings = mainForm->settings();
    document_->setKeepLineEnds(settings.isOn(Switch::KeepLineEnds));
    connect(&settings, &Settings::changed, document_, [document = document_, &settings] {
        document->setKeepLineEnds(settings.isOn(Switch::KeepLineEnds));
    });
    showCaption();
    highlightDocument(Memo1, mainForm->settings());
    underlineMisspellings(Memo1, mainForm->settings());
    addTypingAids(Memo1, mainForm->settings());
    resize(435, 226);
    // Runs last because it needs the memo and the document, and the signals that start() sends
    // must already be connected.
    FormCreate();
}

void TForm1::FormCreate() {
    mainForm_->EnableTheMenu(true);
    const Settings& settings = mainForm_->settings();
    Memo1->setFont(settings.documentFont());
    Memo1->setWordWrap(settings.isOn(Switch::WordWrap));
    const TextEncoding encoding = settings.choice(Choice::NewDocumentEncoding) == NewDocumentsInUtf8
                                      ? TextEncoding::Utf8
                                      : TextEncoding::Cp1252;
    document_->start(settings.isOn(Switch::Skeleton) ? kHtmlSkeleton : "", encoding);
    Memo1->moveCursor(QTextCursor::Start);
}

void TForm1::showCaption() {
    // "[*]" marks where the window-modified mark goes; a "[*]" of the file
    // name itself is doubled to stay as it is.
    QString title = caption();
    // The doubling comes before the real marker is appended, or that one would be doubled too and
    // show as text: "a[*].htm" becomes "a[*][*].htm[*]".
    title.replace("[*]", "[*][*]");
    setWindowTitle(title + "[*]");
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!mainForm_->mayCloseDocument(this)) {
        event->ignore();
        return;
    }
    FormClose();
    QMdiSubWindow::closeEvent(event);
}

void TForm1::FormClose() {
    // The closing window is still counted here, so 1 means that no document will be left.
    if (mainForm_->documents().size() == 1)
        mainForm_->EnableTheMenu(false);
    mainForm_->documentClosing(this);
}
