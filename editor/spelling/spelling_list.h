#pragma once
// The misspelled words of a page as rows of the result list.

#include "check_results.h"

#include <QString>
#include <functional>

class SpellChecker;

// Told now and then, after each kSpellingSlice characters, while a long text
// is checked: how many characters are checked and how many there are in all.
// A text shorter than one slice is never told.
using SpellingProgress = std::function<void(qsizetype checked, qsizetype toCheck)>;
inline constexpr qsizetype kSpellingSlice = 256 * 1024;

// Line and column (from 1) of each misspelled word in the text (the text
// control's own: lines end in LF or paragraph separators), the word, and the
// first suggestions.
QList<ResultRow> misspellingRows(const QString& text, SpellChecker& checker,
                                 const SpellingProgress& progress = {});

// What the command says when the German dictionary is missing.
QString missingDictionaryText();
