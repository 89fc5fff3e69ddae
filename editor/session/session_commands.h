#pragma once
// The main window's side of the last session.

class TMainForm;

// At a normal end, after every question about changes: keeps the files of
// the open documents when the option is on.
void keepLastSession(TMainForm& mainForm);
// At start, once the options are read: opens the files kept that still
// exist and are not open yet.
void openLastSession(TMainForm& mainForm);
