#include "text_columns.h"

namespace {

// The column after a character that stands at column.
int nextColumn(int column, QChar c) {
    if (c == '\t')
        return (column - 1) / kTabWidth * kTabWidth + kTabWidth + 1;
    return column + 1;
}

// The length of the character that starts at index: 2 for a surrogate pair.
qsizetype characterLength(QStringView line, qsizetype index) {
    return line[index].isHighSurrogate() && index + 1 < line.size() &&
                   line[index + 1].isLowSurrogate()
               ? 2
               : 1;
}

} // namespace

int columnOf(QStringView line, qsizetype index) {
    int column = 1;
    for (qsizetype i = 0; i < index && i < line.size(); i += characterLength(line, i))
        column = nextColumn(column, line[i]);
    return column;
}

qsizetype indexOfColumn(QStringView line, int column) {
    int at = 1;
    for (qsizetype i = 0; i < line.size(); i += characterLength(line, i)) {
        const int next = nextColumn(at, line[i]);
        if (column < next)
            return i;
        at = next;
    }
    return line.size();
}
