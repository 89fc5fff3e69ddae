#pragma once
// Start-up: the program's title and help file, then the main window and
// every dialog, once each and in a fixed order.

class QApplication;
class TMainForm;

// Makes the main window (which owns the others) and the seven dialogs.
// Nothing is shown yet.
TMainForm* createEditorWindows();
