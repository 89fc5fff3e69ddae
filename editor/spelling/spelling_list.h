#pragma once
// The misspelled words of a page as rows of the result list.

#include "check_results.h"

#include <QString>

class SpellChecker;

// Line and column (from 1) of each misspelled word in the text (the text
// control's own: lines end in LF or paragraph separators), the word, and the
// first suggestions.
QList<ResultRow> misspellingRows(const QString& text, SpellChecker& checker);

// What the command says when the German dictionary is missing.
QString missingDictionaryText();
