#pragma once
// Placing windows as the programs' forms ask for it.

class QWidget;

class QSize;

// Moves a window (by its frame) to the middle of the screen it is on.
void centerOnScreen(QWidget* window);

// A dialog of fixed client size whose title bar has only the close box and
// the system menu: nothing to maximise, minimise or resize.
void setFixedDialogFrame(QWidget* dialog, QSize clientSize);
