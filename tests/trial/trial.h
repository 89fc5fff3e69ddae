#pragma once
// The operations of the random editing trial and the run that checks them.

#include <QMap>
#include <QString>
#include <QtGlobal>
#include <vector>

enum class OperationKind {
    Type,          // typed characters: letters, umlauts, characters outside cp1252
    TypeReturn,    // Enter
    TypeTab,       // Tab
    Paste,         // the clipboard's text, with CR LF, lone CR and lone LF
    PasteLarge,    // a long text, which may pass the document's limit
    SetCaret,      // a click somewhere in the text
    Select,        // a selection
    KeyLeft,
    KeyRight,
    Element,       // one of the element commands
    Link,
    Anchor,
    Image,
    Colour,
    HexColour,
    Palette,       // a button of the special character palette
    Table,         // the table builder, with OK or cancelled
    Wizard,        // the homepage wizard, generating or cancelled
    Undo,
    Redo,
    Find,
    FindNext,      // F3
    Replace,
    ReplaceAll,
    SwitchDocument,
    NewDocument,
    Save,
    Close,         // with "Ja", "Nein" or "Abbrechen"
    Reopen,        // a file saved and closed before
    SaveEncoding,  // another encoding for the next save
    Highlight,     // switches the colours of the markup
    Spelling,      // switches the underlining of misspelled words
    LargeDocuments, // switches documents past 32 KB
    Backspace,
    Delete,
    ShiftSelect,    // Shift+Left or Shift+Right, a few times
    CutCopy,        // "Ausschneiden" or "Kopieren"
    CloseTags,      // switches "Endmarken ergänzen"
    TypeEndTag,     // "<" and "/" typed
    AutoIndent,     // switches "Einrückung übernehmen"
    IndentedLine,   // Enter, blanks and tabs and a word, then Enter and a word
    GoToLine,       // "Gehe zu Zeile": a line, one past the last, or cancelled
    CaretInTag,     // the caret into a tag's name, where the partner is marked
    FindInFiles,    // "In Dateien suchen" over the trial's folder
    Session,        // the main window closed and started again, the last session on
    UndoRedo,       // undo, then redo at once
};

struct Operation {
    OperationKind kind;
    // Random numbers the operation picks its particulars by (a document, a
    // position, an answer); taken modulo what is there when it runs.
    quint32 a = 0;
    quint32 b = 0;
    QString text;
};

std::vector<Operation> generateOperations(quint64 seed, int steps);
QString describe(const Operation& operation);

struct TrialResult {
    int stepsRun = 0;
    // How often each check of a comfort ran (for one that runs only in some
    // situations, such as an indentation carried by Enter).
    QMap<QString, int> checksRun;
    int failedStep = -1;
    QString fault;
    bool failed() const { return failedStep >= 0; }
};

// Runs the operations in a fresh main window; stops at the first fault.
TrialResult runTrial(const std::vector<Operation>& operations, bool verbose);
