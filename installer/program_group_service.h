#pragma once
// The stand-in for Program Manager: a service that knows program groups and
// carries out Program Manager's DDE commands ([CreateGroup(...)],
// [ShowGroup(...)], [AddItem(...)]). INSTALL_PROGMAN chooses the back end:
// unset, the freedesktop application menu of the user (a submenu per group,
// a desktop entry per item); "none", no Program Manager running;
// "log:FILE", every command text appended to FILE.

#include <QString>
#include <QStringList>
#include <memory>

class ProgramGroupService {
public:
    virtual ~ProgramGroupService() = default;

    // Whether Program Manager is running: without it no group is offered or made.
    virtual bool running() const = 0;
    // The names of the groups it shows.
    virtual QStringList groups() const = 0;
    // Carries out one command text; unknown or malformed commands change
    // nothing. False only when the back end could not write what the command
    // asks for.
    virtual bool execute(const QString& command) = 0;
};

// The service INSTALL_PROGMAN asks for.
std::unique_ptr<ProgramGroupService> MakeProgramGroupService();

// A DDE command split into its name and arguments; false when the text is
// no command. An argument in double quotes may hold commas and parentheses
// (and a double quote written twice); others end at the next comma or the
// closing parenthesis, blanks around them dropped.
struct DdeCommand {
    QString name;
    QStringList arguments;
};
bool ParseDdeCommand(const QString& text, DdeCommand& command);

// An argument as it goes into a command text: as it is, or in double quotes
// when it holds a comma or a parenthesis (or starts with a double quote).
QString DdeArgument(const QString& argument);

// Quoting by the rules of freedesktop desktop entries.
QString EscapeDesktopValue(const QString& value);
QString QuoteExecArgument(const QString& argument);
