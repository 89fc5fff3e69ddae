#pragma once
// The options file tagwr.ini and how its values read.

#include <QString>
#include <optional>

// Where tagwr.ini lives: the user's configuration directory.
QString optionsFilePath();

// A Boolean as the options file holds it: a decimal number or "0x" (either
// case) with hexadecimal digits, true when not zero; nothing for any other
// text.
std::optional<bool> parseOptionBoolean(const QString& value);
