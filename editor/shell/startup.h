#pragma once
// Start-up: the program's title and help file, then the main window; its
// dialogs are made once each, when first used.

class QApplication;
class TMainForm;

// Makes the main window (which owns the seven dialogs and makes each when it
// is first used). Nothing is shown yet.
TMainForm* createEditorWindows();

// Tells the main window how to make each of its dialogs; its constructor
// calls this once it is complete.
void prepareDialogs(TMainForm* main);
