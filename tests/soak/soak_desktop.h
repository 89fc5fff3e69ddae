#pragma once
// The soak's hands and eyes on the X11 display: the editor program started
// and killed, what it prints of its windows (soak_editor.cpp), real key
// strokes and mouse clicks through the X server (xdotool), and the
// clipboard.

#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <functional>

// What the editor last printed of its windows.
struct EditorView {
    struct Window {
        QString caption;
        bool changed = false;
    };
    QList<Window> windows;
    int current = -1;
    QString field;       // the encoding field
    QString question;    // the message box shown; empty when none
    QString dialog;      // the title of the file dialog shown; empty when none
    bool ready = false;
};

class EditorProcess {
public:
    explicit EditorProcess(QString program) : program_(std::move(program)) {}
    ~EditorProcess() { kill(); }

    bool start();
    // SIGKILL, and the end of the process awaited.
    void kill();
    bool running() const { return process_.state() == QProcess::Running; }

    const EditorView& view();
    // Waits (reading what the editor prints) until the condition holds; false
    // after the time is up or when the editor ended.
    bool waitFor(const std::function<bool(const EditorView&)>& condition, int ms = 10000);
    // What the editor wrote to standard error since the start.
    QString errors();

private:
    void read();

    QString program_;
    QProcess process_;
    QByteArray pending_;
    QByteArray errors_;
    EditorView view_;
};

// Puts the characters the soak types that the keyboard layout lacks
// (umlauts, capitals among them, €, Ω, ж, 中, 😀) on keys of their own
// (F13 to F22), so that xdotool types them without changing the keyboard
// map while the editor reads it. The layout's file goes into the folder.
bool addKeysForTyping(const QString& folder);
// Key strokes in xdotool's names ("ctrl+End", "alt+d", "Return").
bool keys(const QStringList& strokes);
// Characters typed as a user types them, whatever the keyboard layout.
bool typeText(const QString& text);
// A left click into the editor's main window, at the point given from its
// top left or, with fromBottom, its bottom left corner.
bool clickInMainWindow(QPoint at, bool fromBottom);

// The clipboard's text once it is no longer `before`; nothing when it did
// not change within the time.
std::optional<QString> clipboardAfter(const QString& before, int ms);
void setClipboard(const QString& text);

// Lets the driver's own events run for so long.
void pause(int ms);
