#pragma once
// What commands and their dialogs get of the window they work in, and no
// more: the current document as a target for markup, the help, the status
// line and the document window the commands act on. (Modal questions go
// through questions() of the platform.) The main window provides them all.

#include "file_text.h"
#include "settings.h"

#include <QString>
#include <functional>
#include <optional>

class MemoEdit;
class QMdiSubWindow;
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

// A document window as a command that reads or marks its text sees it.
struct DocumentView {
    QMdiSubWindow* window = nullptr; // null while no document window is open
    MemoEdit* memo = nullptr;        // its whole text
    QString caption;                 // its file name, or "unbenannt"
};

// The document window the commands act on.
class ActiveDocument {
public:
    virtual ~ActiveDocument() = default;
    // The window active last; an empty view while none is open.
    virtual DocumentView activeDocument() const = 0;
};

// What the features' commands get of the window they work in: the owner of
// their dialogs, the current document, the help, the user's settings, the
// status line and the document window itself.
struct CommandContext {
    QWidget& window;
    MarkupTarget& markup;
    HelpCall& help;
    const Settings& settings;
    StatusLine& status;
    ActiveDocument& documents;
};
