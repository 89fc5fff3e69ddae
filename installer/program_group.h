#pragma once
// The program group: created (or opened) under the group name the options
// dialog left, shown, and filled with one item per line of [GruppenDateien].

#include <QString>
#include <QStringList>

class ProgramGroupService;
class Window;

// The command texts, in the order they are sent.
QStringList ProgramGroupCommands();

// 1 when the group and its items were made; 0 after a message when a key of
// [GruppenDateien] leads outside the target directory (nothing is sent) or
// the service could not write them.
int CreateProgramGroup(Window* client, ProgramGroupService& service);
// With the service INSTALL_PROGMAN asks for.
int CreateProgramGroup(Window* client);
