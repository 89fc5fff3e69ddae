#pragma once
// Lines and columns of a text as the status line and the result lists show
// them: both counted from 1, a line being the text between two line ends (a
// wrapped line stays one line), a column counting characters (a pair of
// UTF-16 surrogates is one character) with a tab advancing to the next
// multiple of eight.

#include <QStringView>

inline constexpr int kTabWidth = 8;

// The column just before the character at offset within the line's text.
int columnAt(QStringView line, qsizetype offset);
// The offset of the character that stands at the column (or of the tab
// that spans it); the line's length for a column past its end.
qsizetype offsetOfColumn(QStringView line, int column);

// The status field's text for a caret on a line and column: "Z 12, Sp 5".
QString caretPositionText(int line, int column);
