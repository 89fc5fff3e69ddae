/*
 * Converts between offsets in a line and columns by walking the line from its start, with
 * columnsAfter as the one rule for both directions.
 */
#include "caret_position.h"

#include <QString>

namespace {

// The columns taken once the character at i is passed, from those taken
// before it.
int columnsAfter(int columns, QStringView line, qsizetype i) {
    const QChar c = line[i];
    // After 3 columns a tab leads to 8, after 8 to 16.
    if (c == '\t')
        return (columns / kTabWidth + 1) * kTabWidth;
    if (c.isLowSurrogate() && i > 0 && line[i - 1].isHighSurrogate())
        return columns;
    return columns + 1;
}

} // namespace

int columnAt(QStringView line, qsizetype offset) {
    offset = std::min(offset, line.size());
    int columns = 0;
    for (qsizetype i = 0; i < offset; ++i)
        columns = columnsAfter(columns, line, i);
    return columns + 1;
}

qsizetype offsetOfColumn(QStringView line, int column) {
    int columns = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        columns = columnsAfter(columns, line, i);
        // In "a\tb" the tab spans columns 2 to 8, which all give offset 1; column 9 gives offset
        // 2.
        if (column <= columns)
            return i;
    }
    return line.size();
}

QString caretPositionText(int line, int column) {
    return QString("Z %1, Sp %2").arg(line).arg(column);
}
