#pragma once
// Writing a word back into a page the way the page wrote the word it
// replaces.

#include <QString>
#include <QStringView>

// The replacement as the page should hold it in place of "written": where
// "written" has entities, every character beyond ASCII of the replacement
// is an entity of the same kind (named where HTML has a name, else decimal;
// decimal; hexadecimal), always with ";". Otherwise the replacement as it is.
QString writtenLike(const QString& replacement, QStringView written);
