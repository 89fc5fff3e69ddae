#pragma once
// The German texts of Tidy's common messages.

#include <QString>
#include <QStringList>

// The German text of the message with Tidy's code and arguments (in Tidy's
// order); empty when there is none.
QString germanMessage(unsigned code, const QStringList& arguments);
