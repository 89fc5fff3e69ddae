#include "caret_position.h"

#include <QString>

int columnAt(QStringView line, qsizetype offset) {
    offset = std::min(offset, line.size());
    int column = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        const QChar c = line[i];
        if (c == '\t')
            column = (column / kTabWidth + 1) * kTabWidth;
        else if (!c.isLowSurrogate() || i == 0 || !line[i - 1].isHighSurrogate())
            ++column;
    }
    return column + 1;
}

QString caretPositionText(int line, int column) {
    return QString("Z %1, Sp %2").arg(line).arg(column);
}
