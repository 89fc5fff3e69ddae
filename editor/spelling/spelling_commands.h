#pragma once
// "&Rechtschreibung prüfen" in "&Suchen": every misspelled word of the
// current document in the result list under the documents.

class TMainForm;

// Adds the command to the main window's menu.
void addSpelling(TMainForm* mainForm);

// Runs the command on the current document.
void checkSpelling(TMainForm* mainForm);
