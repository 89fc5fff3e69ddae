#pragma once
// Syntax highlighting switched on a document's text control.

class MemoEdit;
class Settings;

// Gives the document's text control its highlighter, switched on and off
// with the settings from now on.
void highlightDocument(MemoEdit* memo, const Settings& settings);
