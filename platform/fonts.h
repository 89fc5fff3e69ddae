#pragma once
// The font names the programs ask for ("MS Sans Serif", "Courier") mapped to
// fonts a Linux desktop has.

#include <QString>

void registerFontSubstitutes();

// The family, or else the first of its substitutes that is installed.
// A font that names the installed family straight away spares the search
// for one that is not there.
QString installedFamily(const char* family);
