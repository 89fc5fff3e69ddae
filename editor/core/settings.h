#pragma once
// The user's preferences as one object: the settings dialog edits it, the
// options file loads and stores it, and every command reads it at the moment
// of use. Each change is announced by changed().
//
// A new switch is one value of Switch and one row of switchRows(); a new
// choice is one value of Choice and one row of choiceRows(). A row with a
// caption is an option beyond the original program: it is stored under
// [Erweitert] and the page "&Erweitert" of the settings dialog shows it by
// itself, in the order of the rows. The switches of the page "&Optionen" are
// bound to their check boxes in the dialog's own table.

#include <QFont>
#include <QObject>
#include <QString>
#include <span>
#include <vector>

// The section of the options file that holds every option beyond the
// original program.
inline constexpr char kAdvancedSection[] = "Erweitert";

enum class Switch {
    WordWrap,      // "&Zeilenumbruch": word wrap in new documents
    Skeleton,      // "immer HTML &Grundgerüst": new documents hold the skeleton
    LinkPrompt,    // "bei neuen &Links nach URL fragen"
    ImagePrompt,   // "bei neuen &Bildern nach URL fragen"
    Mascot,        // "\"&Flitz\" animieren"
    Hints,         // "&BuppleHint zeigen"
    Highlight,     // documents show their markup in colour
    KeepLineEnds,  // a saved file keeps its own line ends instead of CR LF
    CloseTags,     // typing "</" completes the end tag of the open element
    AutoIndent,    // Enter copies the blanks and tabs that start the line
    LastSession,   // the documents open at the end are opened at the next start
    SpellAsYouType, // misspelled words are underlined while one types
    LargeDocuments, // documents may pass 32 KB, up to MemoEdit::LargeMaxBytes
};

// One switch as the options file holds it.
struct SwitchRow {
    Switch which;
    const char* section;
    const char* key;
    bool designState;  // before anything is loaded
    bool defaultValue; // when the file does not say
    // The check box's text on the page "&Erweitert", with its access key;
    // null for the switches of the page "&Optionen".
    const char* caption = nullptr;
    // A section that held the key in earlier versions: read when the key is
    // missing from its own section, and cleared when the options are stored.
    const char* formerSection = nullptr;
};

// In the order in which the options file is read and written.
std::span<const SwitchRow> switchRows();

enum class Choice {
    NewDocumentEncoding, // the encoding of documents made with "&Neu"
};

// One value a choice can take: as the options file stores it and as the
// settings page shows it.
struct ChoiceValue {
    const char* stored;
    const char* label;
};

// One choice as the options file holds it and the page "&Erweitert" shows
// it: a label (with its access key) beside a list of the values.
struct ChoiceRow {
    Choice which;
    const char* section;
    const char* key;
    const char* caption;
    std::span<const ChoiceValue> values;
    int defaultIndex; // before anything is loaded and when the file does not say
};

std::span<const ChoiceRow> choiceRows();

// The values of Choice::NewDocumentEncoding, by index.
enum NewDocumentEncoding { NewDocumentsInCp1252 = 0, NewDocumentsInUtf8 = 1 };

class Settings : public QObject {
    Q_OBJECT
public:
    Settings();

    bool isOn(Switch which) const;
    void setOn(Switch which, bool on);

    // The index of the choice's value in its row's values.
    int choice(Choice which) const;
    // Out-of-range indexes are ignored.
    void setChoice(Choice which, int index);

    // The external browser for the preview.
    QString browserPath() const { return browserPath_; }
    void setBrowserPath(const QString& path);

    // The font of documents made from now on; complete in itself, so that
    // nothing of a window's own font shows through.
    QFont documentFont() const;
    void setDocumentFont(const QFont& font);

signals:
    void changed();

private:
    std::vector<bool> switches_;
    std::vector<int> choices_;
    QString browserPath_;
    QFont documentFont_;
};

// The row of a choice.
const ChoiceRow& choiceRow(Choice which);
