/*
 * Turns the argument list into a CommandLine value and prints nothing itself; the caller acts on
 * its action, text and exit status. The arguments are read once from left to right. The first
 * --help, --version or unknown option ends the reading with a fresh result, so files and flags
 * gathered before it are dropped.
 */
#include "command_line.h"

#include <QDir>

#ifndef TAGWRIGHT_VERSION
// Used only when the build does not define the version itself.
#define TAGWRIGHT_VERSION "1.02b"
#endif

namespace {

const char kUsage[] = "Aufruf: tagwr [--new-instance] [DATEI...]\n";

QString helpText() {
    return QString(kUsage) +
           "Tagwright, ein HTML-Editor. Jede DATEI öffnet sich in einem Dokumentfenster,\n"
           "wie \"Datei > Öffnen...\" sie öffnet; ein relativer Name gilt im aktuellen\n"
           "Ordner. Läuft Tagwright auf dieser Anzeige schon, öffnet das laufende\n"
           "Programm die Dateien und kommt nach vorn.\n"
           "\n"
           "  --new-instance  startet ein eigenes Programm, auch wenn eines läuft\n"
           "  --help          zeigt diese Hilfe und endet\n"
           "  --version       zeigt die Version und endet\n"
           "  --              alles danach sind Dateinamen, auch wenn sie mit \"-\"\n"
           "                  beginnen\n";
}

CommandLine refuse(const QString& option) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.text = QString("tagwr: unbekannte Option \"%1\"\n").arg(option) + kUsage +
                   "\"tagwr --help\" zeigt mehr.\n";
    return refused;
}

CommandLine print(const QString& text) {
    CommandLine printed;
    printed.action = CommandLine::Action::Print;
    printed.text = text;
    return printed;
}

} // namespace

QString programVersion() {
    return TAGWRIGHT_VERSION;
}

// For example, "a.htm --help" gives Print with no files, while "-- --help" gives Start with one
// file named "--help".
CommandLine parseCommandLine(const QStringList& arguments, const QString& currentFolder) {
    CommandLine line;
    const QDir folder(currentFolder);
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // A lone "-" is a file name like any other.
        const bool isOption = !optionsEnded && argument.startsWith('-') && argument != "-";
        if (!isOption) {
            // The name must be absolute because another process with a different current folder
            // may open it. In /home/u/web, "../a.htm" becomes /home/u/a.htm; a name that is
            // already absolute is only cleaned.
            line.files.append(QDir::cleanPath(folder.absoluteFilePath(argument)));
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            return print(helpText());
        } else if (argument == "--version") {
            return print(QString("Tagwright (tagwr) Version V%1\n").arg(programVersion()));
        } else if (argument == "--new-instance") {
            line.newInstance = true;
        } else {
            return refuse(argument);
        }
    }
    return line;
}
