#pragma once
// Starting another program: the program and exactly one argument, started
// detached and never through a shell, so an argument with blanks, quotes or
// ";" reaches the program as one argument and runs nothing else.

#include <QString>

bool startProgram(const QString& program, const QString& argument);
