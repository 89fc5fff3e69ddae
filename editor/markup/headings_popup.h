#pragma once
// Where the "Überschrift" button opens the headings pop-up.

#include <QPoint>

class QWidget;

// The screen point of the pop-up's top-left corner: the main window's outer
// left edge + the button's left within the element tool bar + 10, and the
// main window's outer top edge + the file tool bar's height + 10.
QPoint headingsPopupPosition(const QWidget& mainForm);
