/*
 * Works out from plain text alone what the trial expects of an editor: the rest of an end tag, a
 * line's indentation, line numbers and starts, and the rows of a text search. modelEndTag walks
 * the text once with a stack of open element names, using the small helpers for names, implied
 * ends and tag bounds. modelHits builds its rows through modelHitRow. Nothing is kept between
 * calls. The line functions count "\r\n" only, whereas modelHits also breaks lines at a lone CR or
 * LF.
 */
#include "trial_model.h"

#include <algorithm>
#include <vector>

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNamePart(QChar c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}

bool named(const QString& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(),
                       [&](const char* n) { return name.compare(n, Qt::CaseInsensitive) == 0; });
}

bool isVoid(const QString& name) {
    return named(name, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr",
                        "img", "input", "isindex", "keygen", "link", "meta", "param", "source",
                        "spacer", "track", "wbr"});
}

// The open elements a new start tag of this name ends without an end tag.
bool endedBy(const QString& opener, const QString& open) {
    const QString o = opener.toLower();
    const QString e = open.toLower();
    if (o == "li" || o == "p" || o == "option")
        return e == o;
    if (o == "dt" || o == "dd")
        return e == "dt" || e == "dd";
    if (o == "td" || o == "th")
        return e == "td" || e == "th";
    // Asked again after each pop: with table, tr and td open, a new tr ends the td, then the tr,
    // and stops at the table.
    if (o == "tr")
        return e == "td" || e == "th" || e == "tr";
    return false;
}

// Where the tag whose name ends at from ends (just past its ">"); -1 when
// the text ends first. A value in quotes, right after "=" and any blanks,
// may hold a ">"; a quote anywhere else is an ordinary character.
qsizetype tagEnd(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (text[i] == '>')
            return i + 1;
        if (text[i] != '=')
            continue;
        qsizetype v = i + 1;
        while (v < text.size() && text[v].isSpace())
            ++v;
        if (v < text.size() && (text[v] == '"' || text[v] == '\'')) {
            const qsizetype close = text.indexOf(text[v], v + 1);
            if (close < 0)
                return -1;
            i = close;
        } else {
            // The loop's ++i then lands on v itself, so the ">" of "<a href=>" is still seen.
            i = v - 1;
        }
    }
    return -1;
}

} // namespace

// Gives what has to follow a "</" at the text's end, without the "</" itself: "<ul><li>a<li>b"
// gives "li>", the second li having ended the first. Empty when nothing is open or the text stops
// inside a comment or tag.
QString modelEndTag(const QString& text) {
    std::vector<QString> open;
    qsizetype i = 0;
    while ((i = text.indexOf('<', i)) >= 0) {
        const QString rest = text.mid(i + 1, 3);
        if (rest.startsWith("!--")) {
            const qsizetype close = text.indexOf("-->", i + 4);
            if (close < 0)
                return {};
            i = close + 3;
            continue;
        }
        if (rest.startsWith('!') || rest.startsWith('?')) {
            const qsizetype close = text.indexOf('>', i + 2);
            if (close < 0)
                return {};
            i = close + 1;
            continue;
        }
        const bool isEnd = rest.startsWith('/');
        qsizetype n = i + (isEnd ? 2 : 1);
        // A "<" with no name after it, as in "a < 3", is plain text.
        if (n >= text.size() || !isAsciiLetter(text[n])) {
            ++i;
            continue;
        }
        const qsizetype nameFrom = n;
        while (n < text.size() && isNamePart(text[n]))
            ++n;
        const QString name = text.mid(nameFrom, n - nameFrom);
        // An end tag ends at the next ">"; it has no values.
        const qsizetype end = isEnd ? text.indexOf('>', n) + 1 : tagEnd(text, n);
        // An end tag without ">" gives 0 here (-1 + 1), an unfinished start tag gives -1.
        if (end == 0)
            return {};
        if (end < 0)
            return {};
        i = end;
        if (isEnd) {
            // Searches from the innermost outwards and drops the match with all opened inside it;
            // an end tag that matches nothing leaves the stack alone.
            for (size_t k = open.size(); k-- > 0;)
                if (open[k].compare(name, Qt::CaseInsensitive) == 0) {
                    open.resize(k);
                    break;
                }
            continue;
        }
        if (isVoid(name) || text[end - 2] == '/')
            continue;
        while (!open.empty() && endedBy(name, open.back()))
            open.pop_back();
        open.push_back(name);
        if (named(name, {"script", "style"})) {
            // Its contents are text up to its own end tag ("</script" and no
            // more of a name).
            qsizetype close = end;
            for (;;) {
                close = text.indexOf("</" + name, close, Qt::CaseInsensitive);
                if (close < 0)
                    return name + '>';
                const qsizetype after = close + 2 + name.size();
                if (after >= text.size() || !isNamePart(text[after]))
                    break;
                close = after;
            }
            // Stops at the "</", not past it, so that the next round reads the end tag and takes
            // the element off the stack.
            i = close;
        }
    }
    return open.empty() ? QString() : open.back() + '>';
}

// Only blanks before the position count: in four blanks and a word, position 2 gives two blanks.
QString modelIndentation(const QString& text, qsizetype position) {
    qsizetype start = position;
    while (start > 0 && text[start - 1] != '\n')
        --start;
    qsizetype end = start;
    while (end < position && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    return text.mid(start, end - start);
}

int modelLineCount(const QString& text) {
    return int(text.count("\r\n")) + 1;
}

int modelLineOf(const QString& text, qsizetype position) {
    return int(text.left(position).count("\r\n")) + 1;
}

// The line must exist: past the last one indexOf gives -1, and the search would start over near
// the front.
qsizetype modelLineStart(const QString& text, int line) {
    qsizetype at = 0;
    for (int l = 1; l < line; ++l)
        at = text.indexOf("\r\n", at) + 2;
    return at;
}

QStringList modelHitRow(const QString& file, int line, int column, const QString& lineText) {
    // A long line is shown by its first 400 characters (UTF-16 units), a
    // surrogate pair whole.
    qsizetype cut = qMin<qsizetype>(lineText.size(), 400);
    if (cut < lineText.size() && lineText[cut].isLowSurrogate())
        --cut;
    QString shown;
    int width = 0;
    for (char32_t c : lineText.left(cut).toUcs4()) {
        if (c == '\t') {
            // The next multiple of 8: from width 3 to 8, from 8 to 16.
            const int next = (width / 8 + 1) * 8;
            shown += QString(next - width, ' ');
            width = next;
        } else {
            shown += QString::fromUcs4(&c, 1);
            ++width; // a character outside the basic plane is one column, too
        }
    }
    return {file, QString::number(line), QString::number(column), shown};
}

// The pattern must not be empty, or the search would never move on. Hits do not overlap: "aa" is
// found twice in "aaaa".
QList<QStringList> modelHits(const QString& file, const QString& text, const QString& pattern,
                             bool matchCase) {
    QList<QStringList> rows;
    QString unified = text;
    // CR LF goes first; otherwise each pair would become two line ends.
    unified.replace("\r\n", "\n").replace('\r', '\n');
    const QStringList lines = unified.split('\n');
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype l = 0; l < lines.size(); ++l) {
        const QString& line = lines[l];
        for (qsizetype at = line.indexOf(pattern, 0, cs); at >= 0;
             at = line.indexOf(pattern, at + pattern.size(), cs)) {
            // Counted over the whole line before the hit, so a hit beyond the shown part keeps its
            // true column; after "ab" and a tab it is 9.
            int column = 0;
            for (char32_t c : line.left(at).toUcs4())
                column = c == '\t' ? (column / 8 + 1) * 8 : column + 1;
            rows.append(modelHitRow(file, int(l + 1), column + 1, line));
        }
    }
    return rows;
}
