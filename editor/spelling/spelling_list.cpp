#include "spelling_list.h"

#include "spell_checker.h"

#include <QHash>

namespace {

// Suggestions the list shows for each word.
constexpr int kListedSuggestions = 3;

bool isLineEnd(QChar c) {
    return c == u'\n' || c == QChar::ParagraphSeparator;
}

} // namespace

QList<ResultRow> misspellingRows(const QString& text, SpellChecker& checker,
                                 const SpellingProgress& progress) {
    QList<ResultRow> rows;
    QHash<QString, QString> suggested; // a word that comes again is looked up once
    int line = 1;
    int column = 1;
    qsizetype scanned = 0;
    // A part at a time, so that the words of a long page are never all kept.
    PageWordParts parts(text);
    while (!parts.atEnd()) {
        for (const PageWord& word : checker.misspelled(parts.next(kSpellingSlice))) {
            // Columns count characters, a pair of surrogates as one.
            for (; scanned < word.start; ++scanned) {
                if (isLineEnd(text[scanned])) {
                    ++line;
                    column = 1;
                } else if (!text[scanned].isLowSurrogate()) {
                    ++column;
                }
            }
            const QString written = text.mid(word.start, word.end - word.start);
            const QString shown =
                written == word.word ? word.word : QString("%1 (%2)").arg(word.word, written);
            const QString key = word.language + '\n' + word.word;
            if (!suggested.contains(key))
                suggested.insert(key, checker.suggestions(word, kListedSuggestions).join(", "));
            rows.append(
                {line, column, static_cast<int>(word.end - word.start), {shown, suggested[key]}});
        }
        if (progress && !parts.atEnd())
            progress(parts.position(), text.size());
    }
    return rows;
}

QString missingDictionaryText() {
    return QString("Für die Rechtschreibprüfung fehlt das deutsche Wörterbuch. "
                   "Bitte installieren Sie das Paket %1.")
        .arg(SpellChecker::packageFor("de"));
}
