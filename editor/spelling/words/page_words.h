#pragma once
// The words of a page as its reader sees them: the text between the tags and
// the attribute values that are shown (alt, title, the value of a button),
// with entities read as their characters. Tag and attribute names, other
// values, comments, declarations, the contents of SCRIPT and STYLE, URLs and
// e-mail addresses are no words. Each word keeps where it is written in the
// page and the language it is in, by the lang attribute of its element and
// of the elements around it.

#include <QList>
#include <QString>
#include <QStringView>

struct PageWord {
    qsizetype start = 0; // where the word is written in the page
    qsizetype end = 0;   // just after it
    QString word;        // as read: entities as characters, soft hyphens left out
    QString language;    // "de", "en", ...: the lang attribute's first part; empty when unknown
    bool writtenWithEntities = false; // a character of it is written as an entity
    bool dotFollows = false;          // a "." stands right after it, as after "z.B"

    bool operator==(const PageWord&) const = default;
};

// Every word of the page, in order. Line ends may be CR LF, LF or the text
// control's own paragraph separators; positions are those of the text given.
// A page that names no language is in the given one.
QList<PageWord> pageWords(QStringView page, const QString& pageLanguage = QStringLiteral("de"));

// The language a lang attribute's value names: "de-AT" is "de".
QString languageOf(QStringView langValue);

// An element open where the reading of a page rests.
struct PageElement {
    QString name; // in lower case
    QString language;
    bool operator==(const PageElement&) const = default;
};

// A place between tags where reading a page can start again: what is open.
struct PageReadingRest {
    qsizetype position = 0;
    QList<PageElement> open;
};

// The words of a long page a part at a time, as pageWords() finds them: each
// part ends at the first place at least the characters asked for on where
// reading rests between tags, or at the page's end.
class PageWordParts {
public:
    explicit PageWordParts(QStringView page, QString pageLanguage = QStringLiteral("de"));

    QList<PageWord> next(qsizetype characters);
    // Where the next part starts; the page's size once it is read.
    qsizetype position() const { return rest_.position; }
    bool atEnd() const { return rest_.position >= page_.size(); }

private:
    QStringView page_;
    QString pageLanguage_;
    PageReadingRest rest_;
};

// The words of one page as it changes, as pageWords() finds them. Each
// reading after the first starts again at the last place before the change
// where reading rests between tags, and ends at the first place after it
// where reading is as it was before; the words around come from before.
class PageWordReader {
public:
    explicit PageWordReader(QString pageLanguage = QStringLiteral("de"));

    const QList<PageWord>& read(const QString& page);
    // The words the last reading read anew: from firstRead() to lastRead().
    qsizetype firstRead() const { return firstRead_; }
    qsizetype lastRead() const { return lastRead_; }

private:
    QString pageLanguage_;
    QString page_;
    QList<PageWord> words_;
    QList<PageReadingRest> rests_;
    qsizetype firstRead_ = 0;
    qsizetype lastRead_ = 0;
};
