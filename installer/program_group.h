#pragma once
// The program group: created (or opened) under the group name the options
// dialog left, shown, and filled with one item per line of [GruppenDateien].

#include <QString>
#include <QStringList>

class ProgramGroupService;
class Window;

// The command texts, in the order they are sent.
QStringList ProgramGroupCommands();

void CreateProgramGroup(Window* client, ProgramGroupService& service);
// With the service INSTALL_PROGMAN asks for.
void CreateProgramGroup(Window* client);
