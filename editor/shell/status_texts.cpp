// What the status field shows while a command works.

#include "main_form.h"

#include <QLabel>
#include <algorithm>
#include <iterator>

namespace {

using M = TMainForm;

struct StatusText {
    TMainForm::Handler command;
    const char* text;
};

const StatusText kStatusTexts[] = {
    {&M::FileNew, "Erzeuge Datei..."},
    {&M::FileOpen, "Öffne Datei..."},
    {&M::FileSave, "Speichere Datei..."},
    {&M::FilePrint, "Drucke..."},
    {&M::Dokumentvorschau1Click, "Starte Browser..."},
};

} // namespace

// Looks the command up by comparing member function pointers. A command without a row only logs a
// warning, and the field keeps its previous text.
void TMainForm::showWorking(Handler command) {
    const auto* row = std::find_if(std::begin(kStatusTexts), std::end(kStatusTexts),
                                   [command](const StatusText& s) { return s.command == command; });
    if (row == std::end(kStatusTexts)) {
        qWarning("Tagwright: Befehl ohne Statustext");
        return;
    }
    setStatus(row->text);
}

void TMainForm::setStatus(const QString& text) {
    Panel1->setText(text);
    // Any ordinary status text ends a note's standing.
    noteShown_ = false;
}

void TMainForm::showNote(const QString& text) {
    setStatus(text);
    // Must follow setStatus(), which clears the flag; set earlier, it would be lost at once.
    noteShown_ = true;
}
