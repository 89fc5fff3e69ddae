#include "search_memo.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

// The text a comparison looks at: as it is with match case, otherwise in
// upper case.
QString comparisonKey(QStringView pattern, bool matchCase) {
    QString key = pattern.toString();
    if (!matchCase)
        for (QChar& c : key)
            c = ansiUpper(c);
    return key;
}

bool occursAt(QStringView text, qsizetype pos, QStringView key, bool matchCase) {
    for (qsizetype k = 0; k < key.size(); ++k) {
        const QChar c = matchCase ? text[pos + k] : ansiUpper(text[pos + k]);
        if (c != key[k])
            return false;
    }
    return true;
}

bool wordMayStartAt(QStringView text, qsizetype pos) {
    return pos == 0 || isWordDelimiter(text[pos - 1]);
}

bool wordMayEndAt(QStringView text, qsizetype pos) {
    return pos == text.size() || isWordDelimiter(text[pos]);
}

// How far a search is: it tells its progress each time it has looked at
// another slice of the text, counted from where the whole search started.
class Progress {
public:
    Progress(const SearchProgress& told, qsizetype origin, qsizetype toLook)
        : told_(told), origin_(origin), toLook_(toLook) {}
    // The search stands at pos (moving up or down from the origin).
    void at(qsizetype pos) {
        const qsizetype looked = pos > origin_ ? pos - origin_ : origin_ - pos;
        if (!told_ || looked < nextTold_)
            return;
        nextTold_ = (looked / kSearchSlice + 1) * kSearchSlice;
        told_(looked, toLook_);
    }

private:
    const SearchProgress& told_;
    qsizetype origin_;
    qsizetype toLook_;
    qsizetype nextTold_ = kSearchSlice;
};

// Where a pattern's occurrences may start: at a character that compares
// equal to its first one. Those are found with the quick scan for one
// character (each one's next place kept, since a search only moves on), and
// the whole pattern is compared there only.
class Starts {
public:
    Starts(QStringView key, bool matchCase) {
        const QChar first = key.front();
        if (matchCase) {
            add(first);
            return;
        }
        for (char32_t u = 0; u <= 0xFFFF; ++u)
            if (ansiUpper(QChar(char16_t(u))) == first)
                add(QChar(char16_t(u)));
    }

    bool at(QChar c) const { return characters_.contains(c); }

    // The first place at or behind from where an occurrence may start;
    // text.size() when there is none. from never moves back between calls.
    qsizetype next(QStringView text, qsizetype from) {
        qsizetype nearest = text.size();
        for (qsizetype i = 0; i < characters_.size(); ++i) {
            if (next_[i] < from) {
                const qsizetype found = text.indexOf(characters_[i], from);
                next_[i] = found < 0 ? text.size() : found;
            }
            nearest = std::min(nearest, next_[i]);
        }
        return nearest;
    }

private:
    void add(QChar c) {
        characters_.append(c);
        next_.append(-1);
    }

    QVarLengthArray<QChar, 4> characters_;
    QVarLengthArray<qsizetype, 4> next_;
};

// The first counting occurrence at or behind from, or -1. Whether a word may
// start at from itself is given, since the character before it may differ
// from the one in text.
qsizetype firstOccurrence(QStringView text, qsizetype from, QStringView key,
                          const SearchOptions& options, bool wordMayStartAtFrom, Starts& starts,
                          Progress& progress) {
    const qsizetype m = key.size();
    const qsizetype end = text.size() - m + 1; // behind the last place it may start
    qsizetype pos = from;
    while (pos < end) {
        if ((pos & (kSearchSlice - 1)) == 0)
            progress.at(pos);
        const qsizetype sliceEnd = std::min(end, (pos / kSearchSlice + 1) * kSearchSlice);
        const qsizetype start = starts.next(text, pos);
        if (start >= sliceEnd) {
            pos = sliceEnd;
            continue;
        }
        pos = start + 1;
        if (!occursAt(text, start, key, options.matchCase))
            continue;
        if (options.wholeWord) {
            const bool begins = start == from ? wordMayStartAtFrom : wordMayStartAt(text, start);
            if (!begins || !wordMayEndAt(text, start + m))
                continue;
        }
        return start;
    }
    return -1;
}

// The last counting occurrence that ends at or before end, or -1.
qsizetype lastOccurrence(QStringView text, qsizetype end, QStringView key,
                         const SearchOptions& options, const Starts& starts, Progress& progress) {
    const qsizetype m = key.size();
    for (qsizetype pos = end - m; pos >= 0; --pos) {
        if ((pos & (kSearchSlice - 1)) == 0)
            progress.at(pos);
        if (!starts.at(text[pos]) || !occursAt(text, pos, key, options.matchCase))
            continue;
        if (options.wholeWord && (!wordMayStartAt(text, pos) || !wordMayEndAt(text, pos + m)))
            continue;
        return pos;
    }
    return -1;
}

TextSelection withinText(TextSelection selection, qsizetype length) {
    selection.start = std::clamp<qsizetype>(selection.start, 0, length);
    selection.length = std::clamp<qsizetype>(selection.length, 0, length - selection.start);
    return selection;
}

} // namespace

QChar ansiUpper(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return QChar(u - 0x20);
    if (u < 0xE0)
        return c;
    if (u <= 0xFE && u != 0xF7) // à..þ without ÷
        return QChar(u - 0x20);
    switch (u) {
    case 0xFF: // ÿ
        return QChar(0x178);
    case 0x161: // š
        return QChar(0x160);
    case 0x153: // œ
        return QChar(0x152);
    case 0x17E: // ž
        return QChar(0x17D);
    default:
        return c;
    }
}

bool sameTextIgnoringCase(QStringView a, QStringView b) {
    return a.size() == b.size() && occursAt(a, 0, comparisonKey(b, false), false);
}

bool isWordDelimiter(QChar c) {
    const char16_t u = c.unicode();
    return !((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'));
}

bool SearchMemo(QStringView text, TextSelection& selection, QStringView pattern,
                const SearchOptions& options, const SearchProgress& told) {
    if (pattern.isEmpty() || text.isEmpty())
        return false;
    const TextSelection from = withinText(selection, text.size());
    const QString key = comparisonKey(pattern, options.matchCase);
    Starts starts(key, options.matchCase);
    qsizetype pos = -1;
    if (options.down) {
        const qsizetype start = from.start + from.length;
        Progress progress(told, start, text.size() - start);
        pos = firstOccurrence(text, start, key, options, wordMayStartAt(text, start), starts,
                              progress);
    } else {
        Progress progress(told, from.start, from.start);
        pos = lastOccurrence(text, from.start, key, options, starts, progress);
    }
    if (pos < 0)
        return false;
    selection = {pos, pattern.size()};
    return true;
}

std::optional<TextEdit> replaceAll(QStringView text, TextSelection selection, QStringView pattern,
                                   QStringView replacement, const SearchOptions& options,
                                   const SearchProgress& told) {
    if (pattern.isEmpty())
        return std::nullopt;
    selection = withinText(selection, text.size());
    const QString key = comparisonKey(pattern, options.matchCase);
    Starts starts(key, options.matchCase);

    // The edited stretch: from the first replaced occurrence to the end of
    // the last, with the text between them.
    TextEdit edit;
    edit.start = -1;
    qsizetype copied = 0; // the end of the part of text already taken
    auto replaceAt = [&](qsizetype pos, qsizetype length) {
        if (edit.start < 0) {
            edit.start = copied = pos;
            edit.inserted.reserve(text.size() - pos + replacement.size());
        }
        edit.inserted.append(text.sliced(copied, pos - copied));
        edit.inserted.append(replacement);
        copied = pos + length;
        ++edit.replacements;
        edit.occurrences.append(pos);
    };
    // Whether a word may start at the caret, judged by the character before
    // it in the text as it is now.
    auto wordMayStartAtCaret = [&] {
        if (!edit.inserted.isEmpty())
            return isWordDelimiter(edit.inserted.back());
        return wordMayStartAt(text, edit.start);
    };

    qsizetype from = selection.start + selection.length;
    Progress progress(told, from, text.size() - from);
    if (sameTextIgnoringCase(text.sliced(selection.start, selection.length), pattern)) {
        replaceAt(selection.start, selection.length);
        from = copied;
    }
    for (;;) {
        const bool startsWord = edit.start < 0 ? wordMayStartAt(text, from) : wordMayStartAtCaret();
        const qsizetype pos = firstOccurrence(text, from, key, options, startsWord, starts, progress);
        if (pos < 0)
            break;
        replaceAt(pos, pattern.size());
        from = copied;
    }
    if (edit.replacements == 0)
        return std::nullopt;
    edit.removed = copied - edit.start;
    edit.caret = edit.start + edit.inserted.size();
    return edit;
}

namespace {

bool holdsLineEnd(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == '\r' || c == '\n' || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
}

} // namespace

QList<TextEdit> editsWithinLines(QStringView text, const TextEdit& edit, QStringView pattern,
                                 QStringView replacement) {
    const QList<qsizetype>& at = edit.occurrences;
    if (at.isEmpty() || holdsLineEnd(pattern) || holdsLineEnd(replacement))
        return {edit};
    QList<TextEdit> edits;
    for (const qsizetype pos : at) {
        const qsizetype lastEnd = edits.isEmpty() ? 0 : edits.back().start + edits.back().removed;
        if (edits.isEmpty() || holdsLineEnd(text.sliced(lastEnd, pos - lastEnd)))
            edits.emplaceBack().start = pos;
        TextEdit& line = edits.back();
        const qsizetype done = line.start + line.removed;
        line.inserted.append(text.sliced(done, pos - done));
        line.inserted.append(replacement);
        line.removed = pos + pattern.size() - line.start;
        line.caret = line.start + line.inserted.size();
        ++line.replacements;
    }
    return edits;
}
