#pragma once
// The soak's plain model of the editor's documents: each document's text
// (line ends as "\n"), caret and selection, file name, save encoding and
// changed mark, and the states it went through since the editor last had
// time to take its crash-recovery snapshot.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// An encoding the soak saves in, and how the editor's encoding menu lists it.
struct SoakEncoding {
    QByteArray name;   // as the editor names it: "windows-1252", "UTF-16LE"
    bool byteOrderMark;
    QString iconvName; // the same encoding for iconv
    bool unicode;      // holds every character
    int group = -1;    // place of its group in "Speichern als ..."
    int item = -1;     // place in that group
    QString title;     // as the menu and the encoding field name it
};

// Whether the encoding field's text names the encoding ("Zeichenkodierung:
// UTF-8", maybe followed by remarks).
bool fieldShows(const QString& field, const SoakEncoding& encoding);

// The encodings the soak uses that the editor's menu offers, the first the
// one of new documents (code page 1252).
const QList<SoakEncoding>& soakEncodings();

// The bytes a save of the text in the encoding writes: CR LF line ends, a
// numeric character reference for a character the encoding lacks, the
// byte-order mark first. From iconv, not from the editor's converters.
QByteArray savedBytes(const QString& text, const SoakEncoding& encoding);

// What a crash recovery may give back of one document.
struct DocumentState {
    QString text;
    QString fileName; // empty: "unbenannt"
    int encoding = 0; // index into soakEncodings()
    bool changed = false;
    friend bool operator==(const DocumentState&, const DocumentState&) = default;
};

struct ModelDocument {
    DocumentState state;
    int caret = 0;
    int anchor = 0;
    // The states since the last pause, the current one last: a kill before
    // the next pause may find any of them in the last snapshot.
    QList<DocumentState> recent;

    bool hasSelection() const { return caret != anchor; }
    // Replaces the selection (or inserts at the caret).
    void insert(const QString& text);
    // Backspace and Delete.
    void erase(bool backwards);
    // Left or Right, over a surrogate pair at once; with extend the anchor
    // stays.
    void move(bool right, bool extend);
    void moveTo(int position, bool extend);
    // The text as the editor now shows it (after an action the model does not
    // follow); the caret at its end.
    void adopt(const QString& text);
    // The current state joins the recent ones.
    void remember();
    // A pause: only the current state may be in the snapshot.
    void settle();
};

QString describeState(const DocumentState& state);
