#pragma once
// The editor as the program makes it, for tests: the main window with all
// its dialogs, scripted answers for every modal question and a recording
// help engine.

#include "help_engine.h"
#include "main_form.h"
#include "scripted_questions.h"
#include "short_timing.h"

#include <QStringList>
#include <memory>

class MemoEdit;
class QAction;
class TForm1;

// Records every help call and answers with a given result.
class RecordingHelpEngine : public HelpEngine {
public:
    RecordingHelpEngine();
    ~RecordingHelpEngine() override;

    bool accept = true;
    // "command data" per call, the command in hexadecimal ("3 ", "102 JumpID(...)").
    QStringList calls;

    bool call(QWidget* owner, const QString& helpFile, unsigned command,
              const QString& data) override;
};

class EditorFixture {
public:
    // Makes the windows; with show, the main window is shown, which loads
    // the options.
    explicit EditorFixture(bool show = true);
    ~EditorFixture();

    ShortTiming timing;
    ScriptedQuestions questions;
    RecordingHelpEngine help;
    std::unique_ptr<TMainForm> main;

    // A new document through "&Neu".
    TForm1* newDocument();
    // The file opened through "&Öffnen...", the dialog answered with its
    // path; the current document after it.
    TForm1* open(const QString& path);
    // Types the text into the widget, one key event per character.
    static void type(QWidget* widget, const QString& text);
    // The current document's text control.
    MemoEdit* memo() const;
    // A menu item, pop-up item or tool-bar button by its name.
    QAction* menuItem(const char* name) const;
    // Triggers a menu item like a click.
    void choose(const char* menuItemName) const;
    void click(const char* buttonName) const;
    // Whether a user can choose the item: it and every menu above it enabled.
    static bool reachable(QAction* item);
    // One Ctrl+Z gives back the text before a command, one redo (Ctrl+Y, and
    // again with Ctrl+Shift+Z) the text after it.
    static void verifyOneUndoStep(MemoEdit* memo, const QString& before, const QString& after);
};
