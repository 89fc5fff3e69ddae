/*
 * Takes the manner of writing from the first telling entity of the old text and applies it to each
 * character beyond ASCII in the new one.
 */
#include "word_writing.h"

#include "html_entities.h"

#include <QList>

namespace {

enum class EntityKind { None, Named, Decimal, Hexadecimal };

// The kind of the first entity written, if any.
EntityKind entityKind(QStringView written) {
    // An "&" before a blank or digit is passed over and the search goes on; "&shy;&#228;"
    // therefore gives Decimal.
    for (qsizetype i = written.indexOf(u'&'); i >= 0; i = written.indexOf(u'&', i + 1)) {
        const QChar next = i + 1 < written.size() ? written[i + 1] : QChar();
        if (next == u'#') {
            const QChar x = i + 2 < written.size() ? written[i + 2] : QChar();
            return (x == u'x' || x == u'X') ? EntityKind::Hexadecimal : EntityKind::Decimal;
        }
        // A soft hyphen says nothing about how letters are written.
        if (next.isLetter() && !written.mid(i + 1).startsWith(u"shy"))
            return EntityKind::Named;
    }
    return EntityKind::None;
}

QString entity(char32_t code, EntityKind kind) {
    if (kind == EntityKind::Named) {
        const QString name = entityName(code);
        if (!name.isEmpty())
            return '&' + name + ';';
    }
    // toUpper() is meant for the digits but also catches the "x", which is then put back: "&#xe4;"
    // becomes "&#XE4;", then "&#xE4;".
    if (kind == EntityKind::Hexadecimal)
        return QString("&#x%1;").arg(static_cast<uint>(code), 0, 16).toUpper().replace("&#X", "&#x");
    return QString("&#%1;").arg(static_cast<uint>(code));
}

} // namespace

QString writtenLike(const QString& replacement, QStringView written) {
    const EntityKind kind = entityKind(written);
    if (kind == EntityKind::None)
        return replacement;
    QString result;
    // Going by code points makes a character outside the BMP one entity instead of two surrogate
    // halves.
    for (char32_t code : replacement.toUcs4()) {
        if (code < 128)
            result.append(QChar(static_cast<char16_t>(code)));
        else
            result.append(entity(code, kind));
    }
    return result;
}
