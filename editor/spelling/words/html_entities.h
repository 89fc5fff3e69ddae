#pragma once
// HTML's named character references ("&auml;" is "ä").

#include <QString>
#include <QStringView>

// The character a name stands for ("auml" gives U+00E4); 0 for a name HTML
// does not know. Names are compared with regard to case.
char32_t namedEntity(QStringView name);

// The name of a character ("ä" gives "auml"); empty where HTML has none.
QString entityName(char32_t character);
