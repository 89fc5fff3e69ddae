#pragma once
// Every modal question the programs ask goes through this interface: message
// boxes, the common dialogs and the showing of the programs' own modal
// dialogs. The programs use Qt's real dialogs (QtModalQuestions); tests
// install scripted answers.

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

enum class BoxIcon { None, Stop, Question, Exclamation, Information };
enum class BoxButtons { Ok, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Yes, No, Cancel, Closed };

struct MessageBoxRequest {
    QString caption;
    QString text;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    // No beep, even with the stop icon.
    bool silent = false;
};

// One entry of a file dialog's filter: "HyperText Dateien" showing "*.HTM".
struct FileFilter {
    QString description;
    QString pattern;
};

// Parses a filter of the form "Beschreibung|Muster|Beschreibung|Muster".
QList<FileFilter> parseFileFilter(const QString& filter);

struct FileDialogRequest {
    // Folder: a folder is chosen, starting in initialFile.
    enum class Mode { Open, Save, Folder };
    Mode mode = Mode::Open;
    QString title;
    QList<FileFilter> filters;
    QString initialFile;
    // Added to a typed name without extension when that name does not exist
    // but the name with the extension does.
    QString defaultExtension;
};

class ModalQuestions {
public:
    virtual ~ModalQuestions() = default;

    virtual BoxAnswer messageBox(QWidget* owner, const MessageBoxRequest& request) = 0;
    // The chosen file name, or nothing when the user cancelled.
    virtual std::optional<QString> fileDialog(QWidget* owner, const FileDialogRequest& request) = 0;
    // The chosen font, or nothing when the user cancelled.
    virtual std::optional<QFont> fontDialog(QWidget* owner, const QFont& initial) = 0;
    // Shows one of the program's own dialogs modally; returns its result code.
    virtual int execDialog(QDialog* dialog) = 0;
    // The print dialog and the printer set-up for the printer, which keeps
    // what the user chose; false when the user cancelled.
    virtual bool printDialog(QWidget* owner, QPrinter& printer) = 0;
    virtual bool printSetupDialog(QWidget* owner, QPrinter& printer) = 0;

    // The interface in use; Qt's real dialogs unless a test installed others.
    static ModalQuestions& current();
    // Installs other answers (nullptr: back to Qt's dialogs). Not owned.
    static void install(ModalQuestions* questions);
};

class QtModalQuestions : public ModalQuestions {
public:
    BoxAnswer messageBox(QWidget* owner, const MessageBoxRequest& request) override;
    std::optional<QString> fileDialog(QWidget* owner, const FileDialogRequest& request) override;
    std::optional<QFont> fontDialog(QWidget* owner, const QFont& initial) override;
    int execDialog(QDialog* dialog) override;
    bool printDialog(QWidget* owner, QPrinter& printer) override;
    bool printSetupDialog(QWidget* owner, QPrinter& printer) override;
};

// The font that font gives on screen, by the family and point size a font
// dialog lists.
QFont fontAsShown(const QFont& font);
// Whether two fonts are the same choice in a font dialog.
bool sameChoice(const QFont& a, const QFont& b);

// Shortcut for ModalQuestions::current().
inline ModalQuestions& questions() {
    return ModalQuestions::current();
}
