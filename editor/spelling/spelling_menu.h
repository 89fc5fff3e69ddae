#pragma once
// The menu of an underlined word, on a right click: up to eight
// suggestions, "Ignorieren" and "Zum Wörterbuch hinzufügen", then the text
// control's own commands.

#include "page_words.h"

class MemoEdit;
class QMenu;
class QWidget;

// The menu for the word; the caller shows it and owns it.
QMenu* spellingMenu(MemoEdit* memo, const PageWord& word, QWidget* parent);

// Puts the suggestion in place of the word as one undo step, written as the
// page wrote the word: with entities where the word had them. False when
// the text control refused it (it would grow past its limit).
bool replaceWord(MemoEdit* memo, const PageWord& word, const QString& suggestion);

// Right clicks on underlined words of the memo show their menu.
void offerSuggestions(MemoEdit* memo);
