#pragma once
// The German texts of Tidy's messages.

#include <QString>
#include <QStringList>

// The German text of the message with Tidy's code and arguments (in Tidy's
// order); empty when there is none. Arguments that are words of Tidy's
// own ("plain text") read German too.
QString germanMessage(unsigned code, const QStringList& arguments);
