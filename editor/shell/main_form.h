#pragma once
// The editor's main window: an MDI frame with the main menu, the file and
// element tool bars, the tip panel, the document area and the status line.
//
// The window itself is a thin shell. Its handlers bear the command names and
// live beside the feature they belong to: the frame's own commands in
// frame_commands.cpp, documents and files in file_commands.cpp, insertion in
// insert_tag.cpp, options in options.cpp, and the markup, generator, search,
// preview and tip commands in their own files.

#include "child_makers.h"
#include "clock_format.h"
#include "document_windows.h"
#include "recent_files.h"
#include "seams.h"
#include "settings.h"
#include "window_seams.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class CommandRegistry;
class MemoEdit;
class ProfileFile;
class Recovery;
class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class TAboutBox;
class TAnimated;
class TBtnBottomDlg;
class TBtnBottomDlg1;
class TBtnBottomDlg2;
class TForm1;
class TForm7;
class TForm8;
class TFindDialog;
class TReplaceDialog;
class TSearchDialog;
class TTabbedNotebookDlg;

// The program's title: the caption of the main window and of message boxes
// without a caption of their own.
inline constexpr char kApplicationTitle[] = "Tagwright";
// The help file every help call names.
inline constexpr char kHelpFile[] = "tagwr.hlp";

class TMainForm : public QMainWindow, public MarkupTarget, public HelpCall, public StatusLine {
    Q_OBJECT
public:
    using Handler = void (TMainForm::*)();

    // Makes the main window; its dialogs are made when first used.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The dialogs, each made once when it is first used (through its member
    // or by its name); they live as long as the main window does (it owns them).
    MadeWhenNeeded<TAboutBox> AboutBox;
    MadeWhenNeeded<TTabbedNotebookDlg> TabbedNotebookDlg;
    MadeWhenNeeded<TBtnBottomDlg> BtnBottomDlg;
    MadeWhenNeeded<TBtnBottomDlg1> BtnBottomDlg1;
    MadeWhenNeeded<TBtnBottomDlg2> BtnBottomDlg2;
    MadeWhenNeeded<TForm7> Form7;
    MadeWhenNeeded<TForm8> Form8;

    // Start-up, command enabling, exit, windows and help.
    void FormCreate();
    void FormShow();
    void FormClose();
    void EnableTheMenu(bool enable);
    void FileExit();
    void WindowTile();
    void WindowCascade();
    void WindowArrange();
    void HelpContents();
    void HelpSearch();
    void HelpHowToUse();
    void HelpAbout();
    bool HelpJump(const QString& keyword) override;

    // Documents and files.
    void FileNew();
    void FileOpen();
    void FileSave();
    // FileSave for other commands: false when saving failed (the failure has
    // been shown); a cancelled save dialog is no failure.
    bool saveCurrentDocument();
    void FileSaveAs();
    // Opens the file as "&Öffnen..." does; false after a failure, which has
    // been shown.
    bool openFile(const QString& fileName);
    // The files opened or saved last, as the "&Datei" menu lists them.
    const RecentFiles& recentFiles() const { return recentFiles_; }
    void EditCut();
    void EditCopy();
    void EditPaste();
    void Allesauswhlen1Click();

    // Insertion at the caret of the current document.
    void InsertTag(const QString& text) override;
    QString selectedText() const override;
    bool fitsInPlaceOfSelection(const QString& text) const override;
    std::optional<TextEncoding> encoding() const override;
    std::function<void()> beginUndoStep() override;
    using EditGroup = OneUndoStep;

    // Options.
    void Einstellungen1Click();
    void Optionenspeichern1Click();
    void LoadOptions();
    void ApplyOptions();
    // Writes the options at the settings dialog's OK; false after a failure,
    // which has been shown.
    bool StoreOptions();

    // Find and replace.
    // Made when first used, as the other dialogs are.
    MadeWhenNeeded<TFindDialog> FindDialog1;
    MadeWhenNeeded<TReplaceDialog> ReplaceDialog1;
    void Find1Click();
    void FindNext1Click();
    void Replace1Click();
    // Searches once with the search text and options of the sender.
    void Find(TSearchDialog& sender);
    // The replace (all: replace-all) button of ReplaceDialog1.
    void Replace(bool all);

    // Preview and printing.
    void Dokumentvorschau1Click();
    void FilePrint();
    void FilePrintSetup();

    // Tip of the day.
    void Tipszeigen1Click();
    void Timer1Timer();

    // The document the commands act on (the window active last); null while
    // no document window is open.
    TForm1* CurrentDocument() const;
    // The document windows in the order they were made.
    QList<TForm1*> documents() const;
    // Asks about the unsaved changes of a document window about to close;
    // false keeps it open.
    bool mayCloseDocument(TForm1* document);
    // Asks about every changed document before the program ends; false
    // when the user chose to stay.
    bool mayCloseAllDocuments();
    // Called by a document window while it closes.
    void documentClosing(TForm1* document);
    // Shows the current document's encoding in the status line.
    void showDocumentEncoding();

    // The snapshots that a crash cannot take away.
    Recovery* recovery() const { return recovery_; }

    // The user's preferences.
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Shows a failure in the application's error box ("." is added).
    void ShowFailure(const QString& message);
    // Sets the status field of the running command.
    void setStatus(const QString& text) override;
    // A status text that tells why something did not happen; the next
    // command clears it.
    void showNote(const QString& text);
    // Puts a command's status text into the status field.
    void showWorking(Handler command);

    // The check mark of "&Optionen speichern".
    bool optionsSaved() const;

    QMdiArea* mdiArea() const { return MdiClient; }
    TAnimated* mascot() const { return Animated1; }
    bool hintsShown() const { return showHints_; }
    void setHintsShown(bool shown);

signals:
    // Every text InsertTag has put into a document.
    void tagInserted(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The options file, open between the first showing and the closing.
    ProfileFile& optionsFile();
    // The shell's own commands and, after them, the features'.
    void registerCommands();
    void buildToolBars();
    void addButtons(QFrame* bar);
    // Tells how to make the find and replace dialogs.
    void buildSearchDialogs();
    // A search dialog's requests go to the main window.
    void joinSearchDialog(TSearchDialog* dialog);
    void giveFocusToDocument();
    QWidget* buildStatusLine();
    void buildTipsAndClock();
    void fitClockField();
    QAction* action(const char* name) const;
    void run(Handler handler);
    std::optional<QString> runFileDialog(bool save);
    // Saves under the file name, through the save dialog when there is
    // none (or when asked for).
    enum class SaveResult { Written, Cancelled, Failed };
    SaveResult saveDocument(TForm1* document, bool askForName);
    bool writeDocument(TForm1* document, const QString& fileName);
    void rememberFile(const QString& fileName);
    void forgetFile(const QString& fileName);
    void storeRecentFiles();
    void showRecentFiles();
    void openRecentFile(int index);
    enum class CloseAnswer { Save, Discard, Stay };
    CloseAnswer askAboutChanges(TForm1* document);

    CommandRegistry* commands_ = nullptr;
    QFrame* SpeedBar = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel5 = nullptr;
    TAnimated* Animated1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // the tip panel
    QMdiArea* MdiClient = nullptr;
    QLabel* Panel1 = nullptr;
    QLabel* Panel2 = nullptr;
    QLabel* Panel4 = nullptr;
    // Menu items that commands change themselves, kept when the menu is made.
    QAction* Tipszeigen1 = nullptr;
    QAction* FindNext1 = nullptr;
    QTimer* Timer1 = nullptr;
    ClockFormat clockFormat_;

    Settings settings_;
    // What the features' commands get of this window.
    MainWindowDocuments documentArea_{*this};
    MainWindowResults results_{*this};
    CommandContext context_{*this, *this, *this, settings_, *this, documentArea_};
    RecentFiles recentFiles_;
    DocumentWindows documents_;
    std::unique_ptr<ProfileFile> IniFile;
    Recovery* recovery_ = nullptr;
    QString lastOpenName_;
    QString lastSaveName_;
    bool shown_ = false;
    bool noteShown_ = false;
    bool showHints_ = true;
};
