#include "main_form.h"

#include "animate.h"
#include "document.h"
#include "document_form.h"
#include "encoding_menu.h"
#include "form_controls.h"
#include "navigation_commands.h"
#include "profile_file.h"
#include "recovery.h"
#include "session_commands.h"
#include "startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTime>
#include <QVBoxLayout>

namespace {

const char kNotice[] = "Tagwright - der HTML-Editor";

QLabel* sunkenField(const char* name, QWidget* parent) {
    auto* field = new QLabel(parent);
    field->setObjectName(name);
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    field->setIndent(2);
    return field;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    setWindowTitle(kApplicationTitle);
    setFont(formFont(8, true));
    // The dialogs are made when first used (prepareDialogs, buildSearchDialogs).
    new ChildMakers(this);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);

    registerCommands();
    buildToolBars();
    column->addWidget(SpeedBar);
    column->addWidget(Panel3);

    Memo1 = new QPlainTextEdit(central);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFixedHeight(34);
    Memo1->setFont(formFont());
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->viewport()->setCursor(Qt::ArrowCursor);
    Memo1->setToolTip("Tip des Tages");
    QPalette grey = Memo1->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Button));
    Memo1->setPalette(grey);
    Memo1->hide();
    column->addWidget(Memo1);

    MdiClient = new QMdiArea(central);
    MdiClient->setObjectName("MdiClient");
    MdiClient->setBackground(palette().color(QPalette::Dark));
    // Strg+F6 and Strg+Umschalt+F6: the next and the previous document
    // window, in the order they were made, as the window system's document
    // windows offer them.
    connect(new QShortcut(QKeySequence("Ctrl+F6"), this), &QShortcut::activated, MdiClient,
            &QMdiArea::activateNextSubWindow);
    connect(new QShortcut(QKeySequence("Ctrl+Shift+F6"), this), &QShortcut::activated, MdiClient,
            &QMdiArea::activatePreviousSubWindow);
    column->addWidget(MdiClient, 1);

    column->addWidget(buildStatusLine());

    buildTipsAndClock();
    buildSearchDialogs();
    qApp->installEventFilter(this);
    resize(780, 560);
    // The window the user works in is the current document.
    connect(MdiClient, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        documents_.activated(qobject_cast<TForm1*>(window));
        showDocumentEncoding();
    });
    recovery_ = new Recovery(this);
    FormCreate();
    prepareDialogs(this);
    addNavigation(*this, documentArea_);
}

TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    // No dialog is made while the window goes.
    ChildMakers::of(*this)->clear();
    // The document area outlives the members it reports to.
    MdiClient->disconnect();
    // A normal end: the run's snapshots go.
    delete recovery_;
    recovery_ = nullptr;
}

QWidget* TMainForm::buildStatusLine() {
    auto* line = new QFrame(this);
    line->setObjectName("StatusLine");
    line->setFixedHeight(23);
    line->setFont(formFont());
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    Panel1 = sunkenField("Panel1", line);
    Panel1->setFixedWidth(185);
    Panel2 = sunkenField("Panel2", line);
    Panel2->setText(kNotice);
    // A long text is cut at the field's end instead of widening the window;
    // the field's tip holds it whole.
    Panel2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    new EncodingMenu(this, Panel2);
    Panel4 = sunkenField("Panel4", line);
    Panel4->setFixedWidth(115);
    Panel4->setText("initialisiere Timer...");
    row->addWidget(Panel1);
    row->addWidget(Panel2, 1);
    row->addWidget(Panel4);
    return line;
}

void TMainForm::FormCreate() {
    EnableTheMenu(false);
    Animated1->setPlay(true);
    // Seeds the run time's generator that picks the tip of the day.
    std::srand(static_cast<unsigned>(QTime::currentTime().msecsSinceStartOfDay()));
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FormShow();
}

void TMainForm::FormShow() {
    LoadOptions();
    recovery_->offerRestore();
    openLastSession(settings_, documentArea_, optionsFile());
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!mayCloseAllDocuments()) {
        event->ignore();
        return;
    }
    if (const std::optional<QString> failure =
            keepLastSession(settings_, documentArea_, optionsFile()))
        ShowFailure(*failure);
    FormClose();
    event->accept();
    // The program ends with its main window, even while a tool window of it
    // is still open.
    QApplication::exit(0);
}

void TMainForm::setHintsShown(bool shown) {
    showHints_ = shown;
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Tool-tips of the main window and everything in it follow the option.
    if (event->type() == QEvent::ToolTip && !showHints_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

TForm1* TMainForm::CurrentDocument() const {
    return documents_.current();
}

QList<TForm1*> TMainForm::documents() const {
    return documents_.all();
}

void TMainForm::documentClosing(TForm1* document) {
    // The window active before it takes over, so no command ever acts on a
    // closed window.
    documents_.remove(document);
    recovery_->forget(document);
    showDocumentEncoding();
    // A note about an edit goes with the window it was made in.
    if (noteShown_)
        setStatus("");
}

void TMainForm::showDocumentEncoding() {
    // The notice stays for a plain document in code page 1252, the encoding
    // of every new document.
    const TForm1* document = CurrentDocument();
    const QString status = document ? document->document()->statusText() : QString();
    Panel2->setText(status.isEmpty() ? QString(kNotice) : status);
    Panel2->setToolTip(Panel2->text());
}
