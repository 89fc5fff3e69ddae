#pragma once
// Document windows inside a frame window, as the programs' users know them:
// Ctrl+F4 closes the window, as Ctrl+W does, and a minimised window (an
// icon) can be dragged elsewhere by its title.

class QMdiSubWindow;

void setUpDocumentWindow(QMdiSubWindow* window);
