#pragma once
// "Flitz", the mascot of the file tool bar: its picture strip and the
// settings the control is built with.

#include <QImage>

class TAnimated;

// Three frames of 33 x 32 side by side in 16 colours: a yellow road-works
// sign with a black figure shovelling, on silver.
QImage mascotStrip();

// Gives the control the mascot's stored settings, in the order in which a
// window is built from them. The mascot does not play yet.
void loadMascot(TAnimated* mascot);
