#pragma once
// What a document's text control does beside plain typing: "</" completes
// the end tag of the innermost open element (option "Endmarken ergänzen"),
// Enter copies the blanks and tabs that start the line (option "Einrückung
// übernehmen"), and the tag whose name holds the caret is marked together
// with its partner.

#include <QString>

class MemoEdit;
class Settings;

void addTypingAids(MemoEdit* memo, const Settings& settings);

// The end tag "</" at the caret completes to ("DIV>"): what follows "</"
// for the text before the caret; empty when nothing is open there.
QString endTagCompletion(const MemoEdit& memo);
