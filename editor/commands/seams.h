#pragma once
// What commands and their dialogs get of the window they work in, and no
// more: the current document as a target for markup, the help, the status
// line, the open documents and the list of results. (Modal questions go
// through questions() of the platform.) The main window provides them.

#include "file_text.h"
#include "settings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class MemoEdit;
class QObject;
class QWidget;

// The current document as markup goes into it.
class MarkupTarget {
public:
    virtual ~MarkupTarget() = default;
    // Inserts the text at the caret in place of the selection, as a paste
    // of it would; nothing without a document.
    virtual void InsertTag(const QString& text) = 0;
    // The selected text, CR LF line ends; empty without a selection or a
    // document.
    virtual QString selectedText() const = 0;
    // Whether the text fits in place of the selection; false without a
    // document.
    virtual bool fitsInPlaceOfSelection(const QString& text) const = 0;
    // The current document's encoding; nothing without a document.
    virtual std::optional<TextEncoding> encoding() const = 0;
    // Starts joining what is inserted into one undo step; the function
    // returned ends it.
    virtual std::function<void()> beginUndoStep() = 0;
};

// Joins what a command inserts into one undo step, for as long as it lives.
class OneUndoStep {
public:
    explicit OneUndoStep(MarkupTarget& target) : end_(target.beginUndoStep()) {}
    ~OneUndoStep() {
        if (end_)
            end_();
    }
    OneUndoStep(const OneUndoStep&) = delete;
    OneUndoStep& operator=(const OneUndoStep&) = delete;

private:
    std::function<void()> end_;
};

// Inserts opening text + selection + closing text in place of the selection.
// The selection is carried whole, however long, so no document text is ever
// lost.
inline void wrapSelection(MarkupTarget& target, const QString& opening, const QString& closing) {
    target.InsertTag(opening + target.selectedText() + closing);
}

// The help opened at a keyword of the help file.
class HelpCall {
public:
    virtual ~HelpCall() = default;
    // False when the help system refused.
    virtual bool HelpJump(const QString& keyword) = 0;
};

// The status field of the running command.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void setStatus(const QString& text) = 0;
};

// The open documents, as commands that move between them and their files
// see them: a document is its text control.
class DocumentArea {
public:
    virtual ~DocumentArea() = default;
    // The current document's text; null while no document is open.
    virtual MemoEdit* currentText() const = 0;
    // The current document's file; empty for a new document and without one.
    virtual QString currentFileName() const = 0;
    // The current document's caption: its file, or "unbenannt" for a new
    // document; empty without one.
    virtual QString currentCaption() const = 0;
    // The files of the open documents, in the order their windows were
    // made; new documents have none yet.
    virtual QStringList openFiles() const = 0;
    // Whether a document holds the file (under another name or through a
    // link, too).
    virtual bool isOpen(const QString& fileName) const = 0;
    // Opens the file as "&Öffnen..." does; false after a failure, which has
    // been shown.
    virtual bool openFile(const QString& fileName) = 0;
    // Brings the document that holds the file to the front, or opens the
    // file; its text, or null after a failure, which has been shown.
    virtual MemoEdit* showFile(const QString& fileName) = 0;
    // Calls changed whenever another document becomes the current one (or
    // the last one closes), for as long as the receiver lives.
    virtual void whenCurrentChanges(QObject* receiver, std::function<void()> changed) = 0;
};

// The list of results docked under the documents.
class ResultList {
public:
    virtual ~ResultList() = default;
    // Shows rows that belong to no one document (hits in several files): the
    // texts of each row under the captions; "empty" stands alone in a list
    // without rows; a double click on row i calls activated(i).
    virtual void showEntries(const QString& heading, const QStringList& captions,
                             const QList<QStringList>& rows, const QString& empty,
                             std::function<void(int)> activated) = 0;
};

// What the features' commands get of the window they work in: the owner of
// their dialogs, the current document, the help, the user's settings, the
// status field and the open documents.
struct CommandContext {
    QWidget& window;
    MarkupTarget& markup;
    HelpCall& help;
    const Settings& settings;
    StatusLine& status;
    DocumentArea& documents;
};
