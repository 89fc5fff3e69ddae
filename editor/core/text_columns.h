#pragma once
// Columns of a line as the editor counts them: from 1, one for every
// character (a surrogate pair is one character), and a tab moves on to the
// column after the next multiple of eight, as the page check counts them.

#include <QStringView>

inline constexpr int kTabWidth = 8;

// The column at which the character at index of the line stands.
int columnOf(QStringView line, qsizetype index);
// The index of the character that stands at the column, or of the tab that
// spans it; the line's length for a column past its end.
qsizetype indexOfColumn(QStringView line, int column);
