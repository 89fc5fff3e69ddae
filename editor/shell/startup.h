#pragma once
// Start-up: the program's title and help file, then the main window and
// every dialog, once each and in a fixed order.

class QApplication;
class TMainForm;

// Makes the main window (which owns the others and makes the seven dialogs
// after itself). Nothing is shown yet.
TMainForm* createEditorWindows();

// The dialogs of start-up, in their order; the main window's constructor
// calls this once it is complete.
void createStartUpDialogs(TMainForm* main);
