#pragma once
// Starting another program: the program and exactly one argument, started
// detached and never through a shell, so an argument with blanks, quotes or
// ";" reaches the program as one argument and runs nothing else.

#include <QString>
#include <optional>

bool startProgram(const QString& program, const QString& argument);

// The file a program path names, found as a shell finds a command: a path
// with a "/" is taken as it is, a bare name is looked for in the directories
// of PATH in their order. Only an existing regular file that may be started
// (execute permission) counts; nothing when there is none.
std::optional<QString> findProgram(const QString& path);
