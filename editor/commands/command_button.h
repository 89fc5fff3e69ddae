#pragma once
// A tool-bar button that shows a command: enabled while its action is, and
// a click triggers the action. The button keeps the caption, picture and
// tool-tip of its own row, which differ from the menu item's.

#include "command_registry.h"

#include <QToolButton>

class CommandButton : public QToolButton {
    Q_OBJECT
public:
    CommandButton(const ButtonRow& row, QAction* action, QWidget* bar);
};
