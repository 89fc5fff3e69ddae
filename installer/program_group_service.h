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
    // Carries out one command text; unknown or malformed commands change nothing.
    virtual void execute(const QString& command) = 0;
};

// The service INSTALL_PROGMAN asks for.
std::unique_ptr<ProgramGroupService> MakeProgramGroupService();

// A DDE command split into its name and arguments; nothing when the text is
// no command.
struct DdeCommand {
    QString name;
    QStringList arguments;
};
bool ParseDdeCommand(const QString& text, DdeCommand& command);

// Quoting by the rules of freedesktop desktop entries.
QString EscapeDesktopValue(const QString& value);
QString QuoteExecArgument(const QString& argument);
