#pragma once
// Placing windows as the programs' forms ask for it.

class QWidget;

// Moves a window (by its frame) to the middle of the screen it is on.
void centerOnScreen(QWidget* window);
