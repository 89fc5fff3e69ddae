#pragma once
// The font names the programs ask for ("MS Sans Serif", "Courier") mapped to
// fonts a Linux desktop has.

void registerFontSubstitutes();
