#pragma once
// The editor's command line: tagwr [--new-instance] [FILE...], --help and
// --version. Read before anything else starts, so that --help needs no
// display.

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action {
        Start,   // start (or hand the files to the running editor)
        Print,   // print `text` to standard output and end with status 0
        Refuse,  // print `text` to standard error and end with status 2
    };
    Action action = Action::Start;
    // The files to open, each an absolute, cleaned path, in the order given.
    QStringList files;
    // --new-instance: a separate editor even when one is running.
    bool newInstance = false;
    QString text;

    int exitStatus() const { return action == Action::Refuse ? 2 : 0; }
};

// Reads the arguments after the program's name. A relative file name is
// taken from `currentFolder`. After "--" every argument is a file name.
CommandLine parseCommandLine(const QStringList& arguments, const QString& currentFolder);

// The program's version as --version and the package name it.
QString programVersion();
