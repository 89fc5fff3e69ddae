/*
 * Offers a status line field's menu for choosing the current document's text encoding, and carries
 * out the choice. An event filter on the field leads clicks to popUp, which has build make a fresh
 * menu from the document's state at that moment. A chosen item calls reloadAs or saveAs, and these
 * look up the current document again instead of keeping the one the menu was built for. Failures
 * the document reports are shown through the main window.
 */
#include "encoding_menu.h"

#include "document.h"
#include "document_form.h"
#include "main_form.h"
#include "modal_questions.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace {

const char kReloadMenu[] = "NeuLadenAls";
const char kSaveMenu[] = "SpeichernAls";

// One submenu per group of encodings; the document's own is ticked.
template <typename Choose>
void addEncodings(QMenu* menu, const TextEncoding& current, Choose choose) {
    for (const EncodingGroup& group : encodingGroups()) {
        QMenu* groupMenu = menu->addMenu(group.title);
        for (const TextEncoding& encoding : group.encodings) {
            QAction* item = groupMenu->addAction(encodingTitle(encoding));
            // Both submenus hold items with the same names, so a search by name has to start in
            // one submenu.
            item->setObjectName(encodingItemName(encoding));
            item->setCheckable(true);
            item->setChecked(encoding == current);
            // The lambda copies choose and encoding because it runs when the user picks an item,
            // long after this function's parameters are gone.
            QObject::connect(item, &QAction::triggered, menu,
                             [choose, encoding] { choose(encoding); });
        }
    }
}

} // namespace

QString encodingItemName(const TextEncoding& encoding) {
    return QString::fromLatin1(encoding.name) + (encoding.byteOrderMark ? "-bom" : "");
}

// The field is the parent, so it deletes this object and field_ stays valid throughout.
EncodingMenu::EncodingMenu(TMainForm* mainForm, QLabel* field)
    : QObject(field), mainForm_(mainForm), field_(field) {
    field_->setContextMenuPolicy(Qt::DefaultContextMenu);
    field_->setToolTip("Zeichenkodierung: neu laden oder speichern als ...");
    field_->installEventFilter(this);
}

bool EncodingMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_)
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // Other buttons fall through to the label; a right click opens the menu through its
        // ContextMenu event instead, so it appears once.
        if (click->button() == Qt::LeftButton) {
            popUp(click->globalPosition().toPoint());
            return true;
        }
    } else if (event->type() == QEvent::ContextMenu) {
        popUp(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return false;
}

QMenu* EncodingMenu::build() {
    const TForm1* window = mainForm_->CurrentDocument();
    if (!window)
        return nullptr;
    const Document* document = window->document();
    auto* menu = new QMenu(field_);
    menu->setObjectName("EncodingMenu");
    // Each opening builds a new menu; without this, closed ones would pile up as children of the
    // field.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QMenu* reload = menu->addMenu("Neu laden als ...");
    reload->setObjectName(kReloadMenu);
    // Only a document's own file can be read again.
    reload->setEnabled(!document->isUntitled());
    // Only the name is passed on, so a choice of byte order mark has no effect on reading.
    addEncodings(reload, document->encoding(),
                 [this](const TextEncoding& encoding) { reloadAs(encoding.name); });
    QMenu* save = menu->addMenu("Speichern als ...");
    save->setObjectName(kSaveMenu);
    addEncodings(save, document->encoding(),
                 [this](const TextEncoding& encoding) { saveAs(encoding); });
    return menu;
}

QMenu* EncodingMenu::popUp(const QPoint& at) {
    QMenu* menu = build();
    if (menu)
        menu->popup(at);
    return menu;
}

void EncodingMenu::reloadAs(const QByteArray& encoding) {
    TForm1* window = mainForm_->CurrentDocument();
    if (!window || window->document()->isUntitled())
        return;
    Document* document = window->document();
    if (document->isModified()) {
        const QString text = QString("Der Text in %1 wurde geändert.\n\nWollen Sie die Änderungen "
                                     "verwerfen und die Datei als %2 neu laden?")
                                 .arg(document->caption(), encodingTitle(encoding));
        if (questions().messageBox(mainForm_, {"Bestätigen", text, BoxIcon::Question,
                                               BoxButtons::YesNo}) != BoxAnswer::Yes)
            return;
    }
    // Reading a large file takes a moment: the window is painted with the
    // working text first. It stays after a failure, as after opening.
    mainForm_->showWorking(&TMainForm::FileOpen);
    // User input stays queued, so no key or click can change or close the document between the
    // question and the reload.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
    if (const std::optional<QString> failure = document->reloadAs(encoding)) {
        mainForm_->ShowFailure(*failure);
        return;
    }
    mainForm_->setStatus("");
}

// Unlike reloadAs, this accepts an untitled document, as no file has to be read.
void EncodingMenu::saveAs(const TextEncoding& encoding) {
    TForm1* window = mainForm_->CurrentDocument();
    if (!window)
        return;
    if (const std::optional<QString> failure = window->document()->setSaveEncoding(encoding))
        mainForm_->ShowFailure(*failure);
}
