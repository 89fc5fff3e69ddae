/*
 * Reads INSTALL.INI and turns its text into values and lists. The two readers build a new
 * ProfileFile for each call, so nothing is kept between calls. The other functions work on the
 * text they are given, whatever its source.
 */
#include "setup_description.h"

#include "codepage.h"
#include "profile_file.h"

QString ReadSetupValue(const QString& iniPath, const QString& section, const QString& key,
                       const QString& defaultValue, int maxLength) {
    return ProfileFile(iniPath).readString(section, key, defaultValue).left(maxLength);
}

KeyList ReadSetupKeys(const QString& iniPath, const QString& section) {
    KeyList list;
    qsizetype used = 0;
    for (const QString& name : ProfileFile(iniPath).keys(section)) {
        // Counted as encoded in code page 1252: a character outside the page counts as its whole
        // reference, so U+03A9, written &#937;, takes 6 bytes.
        const qsizetype bytes = cp1252::encodedLength(name) + 1;
        // The first name that doesn't fit ends the list, even if a shorter one follows. Exactly
        // 9999 bytes still fit.
        if (used + bytes > keyListCapacity) {
            list.complete = false;
            break;
        }
        used += bytes;
        list.names.append(name);
    }
    return list;
}

QStringList SplitFields(const QString& value) {
    return value.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

std::int32_t ParseDecimal(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Unsigned, so that too many digits wrap round instead of overflowing: 4294967295 comes out as
    // -1.
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = value * 10u + std::uint32_t(text[i].unicode() - '0');
    if (negative)
        value = 0u - value;
    return std::int32_t(value);
}

bool HasLetterJ(const QString& text) {
    return text.contains(QLatin1Char('J'), Qt::CaseInsensitive);
}
