#pragma once
// The user's preferences as one object: the settings dialog edits it, the
// options file loads and stores it, and every command reads it at the moment
// of use. Each change is announced by changed().
//
// A new switch is one value of Switch and one row of switchRows(); the
// settings dialog binds its check box in its own table.

#include <QFont>
#include <QObject>
#include <QString>
#include <span>
#include <vector>

enum class Switch {
    WordWrap,    // "&Zeilenumbruch": word wrap in new documents
    Skeleton,    // "immer HTML &Grundgerüst": new documents hold the skeleton
    LinkPrompt,  // "bei neuen &Links nach URL fragen"
    ImagePrompt, // "bei neuen &Bildern nach URL fragen"
    Mascot,      // "\"&Flitz\" animieren"
    Hints,       // "&BuppleHint zeigen"
    Highlight,   // "Syntax &hervorheben": documents show their markup in colour
    SpellAsYouType, // "Rechtschreibung prüfen während der Eingabe": misspelled words underlined
};

// One switch as the options file holds it.
struct SwitchRow {
    Switch which;
    const char* section;
    const char* key;
    bool designState;  // before anything is loaded
    bool defaultValue; // when the file does not say
};

// In the order in which the options file is read and written.
std::span<const SwitchRow> switchRows();

class Settings : public QObject {
    Q_OBJECT
public:
    Settings();

    bool isOn(Switch which) const;
    void setOn(Switch which, bool on);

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
    QString browserPath_;
    QFont documentFont_;
};
