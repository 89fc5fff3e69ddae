/*
 * Finds the installer's German texts by id, fills in a name and shows errors as message boxes.
 * ShowErrorMessage runs LoadString and FillText and passes the result to ShowErrorText, which
 * builds the request and hands it to questions() with the main window as owner. The table is
 * constant; the only shared state read here is the main window pointer.
 */
#include "messages.h"

#include "install_state.h"
#include "modal_questions.h"
#include "window_system.h"

namespace {

struct Message {
    int id;
    const char* text;
};

// Searched from the top by id, so the order is free, but an id without an entry yields an empty
// text. IDS_DISK_FULL has "%ld" and "%c" placeholders, which FillText does not fill; its quotes
// and line break belong to the text.
constexpr Message stringTable[] = {
    {IDS_NO_INI, "INSTALL.INI nicht vorhanden. Installation wird abgebrochen!"},
    {IDS_INVALID_PATH, "Der angegebene Pfad ist ungültig!"},
    {IDS_NO_DISK_SPACE_GIVEN, "Der angegebene Plattenspeicher ist 0."},
    {IDS_DRIVE_NOT_AVAILABLE, "Plattenspeicher nicht verfügbar"},
    {IDS_OUT_OF_MEMORY, "Zuwenig Hauptspeicher"},
    {IDS_SOURCE_OPEN, "Fehler beim Öffnen/Lesen der INI-Datei!"},
    {IDS_TARGET_CREATE, "Fehler beim Anlegen der Ausgabedatei"},
    {IDS_LZ_OPEN, "Fehler beim Öffnen der LZE-Datei"},
    {IDS_LZ_CREATE, "Fehler beim Anlegen der LZE-Datei"},
    {IDS_LZ_EXPAND, "Fehler beim Entpacken der LZE-Datei %s"},
    {IDS_COPY_FAILED, "Fehler beim Lesen/Schreiben der Datei %s"},
    {IDS_INSTALLED_WITH_GROUP,
     "'%s' wurde erfolgreich installiert und eine Programmgruppe angelegt."},
    {IDS_INSTALLED, "'%s' wurde erfolgreich installiert."},
    {IDS_NOT_INSTALLED, "'%s' konnte nicht installiert werden."},
    {IDS_NAME_OUTSIDE, "Der Name %s in INSTALL.INI führt aus dem Zielverzeichnis hinaus. "
                       "Installation wird abgebrochen!"},
    {IDS_PATH_TOO_LONG, "Der Pfad %s ist zu lang. Installation wird abgebrochen!"},
    {IDS_NO_SUBDIRECTORY, "Für die Datei %s ist in INSTALL.INI kein Zielverzeichnis angegeben. "
                          "Installation wird abgebrochen!"},
    {IDS_DISK_FULL, "\"%ld Bytes werden benötigt. Auf Laufwerk %c: sind jedoch nur %ld Bytes "
                    "verfügbar.\n\""},
    {IDS_KEY_LIST_TOO_LONG,
     "Der Abschnitt [%s] in INSTALL.INI ist zu lang. Installation wird abgebrochen!"},
    {IDS_GROUP_NAME_OUTSIDE, "Der Name %s in INSTALL.INI führt aus dem Zielverzeichnis hinaus. "
                             "Es wird keine Programmgruppe angelegt."},
    {IDS_GROUP_NOT_WRITTEN, "Die Programmgruppe konnte nicht angelegt werden: Die Einträge "
                            "des Anwendungsmenüs lassen sich nicht schreiben."},
};

} // namespace

QString LoadString(int id) {
    for (const Message& message : stringTable)
        if (message.id == id)
            return QString::fromUtf8(message.text);
    return QString();
}

QString FillText(const QString& text, const QString& argument) {
    QString result = text;
    // Replaces one place only and does not search the argument, so a "%s" inside a file name stays
    // as it is. A text without "%s" comes back unchanged, which lets ShowErrorMessage be called
    // without an argument.
    const qsizetype at = result.indexOf(QLatin1String("%s"));
    if (at >= 0)
        result.replace(at, 2, argument);
    return result;
}

void ShowErrorText(const QString& caption, const QString& text, bool silent) {
    MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = BoxIcon::Stop;
    request.silent = silent;
    // The pointer is null until the main window exists; the box then has no owner.
    questions().messageBox(installState().mainWindow, request);
}

void ShowErrorMessage(int id, const QString& argument) {
    ShowErrorText(errorCaption, FillText(LoadString(id), argument), false);
}
