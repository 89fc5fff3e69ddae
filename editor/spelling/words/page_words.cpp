/*
 * Finds the words a reader of an HTML page would see and notes where each is written in the source
 * and in which language. PageReader walks the page once, alternating between text and markup, and
 * keeps a stack of open elements from which the language of the text is taken. Text is first
 * decoded into a ReadText, which remembers source positions, and then split into words. Places
 * between tags, stored with their open elements, are where reading can pause and go on.
 * PageWordParts uses them to read a page in portions, PageWordReader to read again only the
 * surroundings of a change.
 */
#include "page_words.h"

#include "html_entities.h"

#include <QVarLengthArray>
#include <algorithm>
#include <functional>

namespace {

// Dropped from the read text whether written as a character or as an entity, so a word with a
// hyphenation hint in it is still found whole.
constexpr char16_t kSoftHyphen = 0x00AD;

// Elements that have no end tag and so hold nothing.
const char* const kVoidElements[] = {"area", "base", "basefont", "br",    "col",
                                     "embed", "frame", "hr",     "img",   "input",
                                     "isindex", "link", "meta",   "param", "source",
                                     "track", "wbr"};

// Elements that a start tag of the same name ends, as "<p>" ends an open P.
const char* const kSelfEnding[] = {"dd", "dt", "li", "option", "p", "td", "th", "tr"};

// Input types whose value is the caption of a button.
const char* const kButtonTypes[] = {"button", "reset", "submit"};

// The candidates are lower case and the comparison regards case, so callers must pass a
// lower-cased name. The array's length comes from its type.
template <size_t N>
bool isOneOf(QStringView name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [name](const char* candidate) { return name == QLatin1String(candidate); });
}

// Limited to ASCII on purpose: QChar::isLetter() would also accept "ä", and "<ä" would then be
// taken for a tag.
bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlnum(QChar c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

bool isTagNameChar(QChar c) {
    return isAsciiAlnum(c) || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

// Qt's raw document text separates blocks and lines with U+2029 and U+2028 instead of "\n", so a
// tag that runs over several lines needs these two as blanks.
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' ||
           c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Combining marks count as letters, so an "e" followed by U+0301 does not break its word in two.
bool isLetter(QChar c) {
    return c.isLetter() || c.isMark();
}

// Characters that join letters into one word: "E-Mail", "don't", "z.B".
bool isJoiner(QChar c) {
    return c == u'-' || c == u'\'' || c == u'\u2019' || c == u'.';
}

// Text as a reader sees it, each character with the place it is written.
class ReadText {
public:
    // The four containers grow together here, so one index is valid in all of them. start and end
    // delimit the source of the character, with end just behind it: for "&auml;" at 10 they are 10
    // and 16.
    void append(QChar c, qsizetype start, qsizetype end, bool entity) {
        text_.append(c);
        starts_.append(start);
        ends_.append(end);
        entities_.append(entity);
    }
    // A code point above U+FFFF becomes two QChars. Both get the range of the whole entity, so a
    // word can't begin or end in the middle of one.
    void appendCodePoint(char32_t code, qsizetype start, qsizetype end) {
        const QString characters = QString::fromUcs4(&code, 1);
        for (QChar c : characters)
            append(c, start, end, true);
    }

    const QString& text() const { return text_; }
    qsizetype size() const { return text_.size(); }
    qsizetype start(qsizetype i) const { return starts_[i]; }
    qsizetype end(qsizetype i) const { return ends_[i]; }
    bool entity(qsizetype i) const { return entities_[i]; }

private:
    QString text_;
    QVarLengthArray<qsizetype, 256> starts_;
    QVarLengthArray<qsizetype, 256> ends_;
    QVarLengthArray<bool, 256> entities_;
};

// Takes a whole run without spaces, since a web address split at its slashes and dots would yield
// fragments that look like words.
bool isUrlOrAddress(QStringView token) {
    return token.contains(u"://") || token.startsWith(u"www.", Qt::CaseInsensitive) ||
           token.startsWith(u"mailto:", Qt::CaseInsensitive) || token.contains(u'@');
}

using Element = PageElement;

// Reads a page from a place where reading rests (between tags) on, with
// the elements open there. It stops early where "stop" says so, at a place
// where reading rests with the elements open there; with Rests::Kept it
// notes every such place.
class PageReader {
public:
    using Stop = std::function<bool(qsizetype position, const QList<PageElement>& open)>;
    enum class Rests { Kept, Dropped };

    // The page is held as a view, so its text must outlive the reader. The open elements are
    // copied from the rest, which the caller may therefore overwrite afterwards.
    PageReader(QStringView page, const QString& pageLanguage, const PageReadingRest& from = {},
               Stop stop = nullptr, Rests rests = Rests::Dropped)
        : page_(page), size_(page.size()), pos_(from.position), pageLanguage_(pageLanguage),
          open_(from.open), stop_(std::move(stop)), keepRests_(rests == Rests::Kept) {}

    // The words read; stoppedAt() says where reading stopped (the page's
    // size when it read to the end).
    QList<PageWord> run() {
        // Start of the text not yet read. It stays behind while pos_ steps over a "<" that begins
        // no markup, so "a < b" is read as one piece of text.
        qsizetype textStart = pos_;
        while (pos_ < size_) {
            const qsizetype open = page_.indexOf(u'<', pos_);
            if (open < 0)
                break;
            pos_ = open;
            if (!startsMarkup(open)) {
                ++pos_;
                continue;
            }
            // Must come before readMarkup(), which may open or close elements: the text before a
            // tag belongs to the language in force before it.
            readText(textStart, open, language());
            readMarkup();
            textStart = pos_;
            // Noted before the stop is asked, so the place where reading stops is itself among the
            // rests. PageWordReader::read() relies on this when it joins old rests to new ones.
            if (keepRests_)
                rests_.append({pos_, open_});
            if (stop_ && stop_(pos_, open_)) {
                stoppedAt_ = pos_;
                return std::move(words_);
            }
        }
        readText(textStart, size_, language());
        stoppedAt_ = size_;
        return std::move(words_);
    }

    qsizetype stoppedAt() const { return stoppedAt_; }
    // What is open where reading stopped.
    const QList<PageElement>& open() const { return open_; }
    const QList<PageReadingRest>& rests() const { return rests_; }

private:
    struct Attribute {
        QString name;
        qsizetype valueStart = -1;
        qsizetype valueEnd = -1;
    };

    // Past the end this gives a null character, which matches none of the characters tested for,
    // so looking ahead needs no check of its own.
    QChar at(qsizetype i) const { return i < size_ ? page_[i] : QChar(); }

    // Each element stores its language when it is opened, inherited or its own, so the innermost
    // one is enough and the stack need not be searched.
    QString language() const { return open_.isEmpty() ? pageLanguage_ : open_.last().language; }

    // "<" counts as markup only before a letter, "!", "?" or "/" with a letter. In "x < 3" or
    // "</3" it remains text.
    bool startsMarkup(qsizetype open) const {
        const QChar next = at(open + 1);
        return isAsciiLetter(next) || next == u'!' || next == u'?' ||
               (next == u'/' && isAsciiLetter(at(open + 2)));
    }

    // Without the end mark the rest of the page is swallowed, so an unclosed comment hides
    // everything after it.
    void skipPast(QStringView end) {
        const qsizetype found = page_.indexOf(end, pos_);
        pos_ = found < 0 ? size_ : found + end.size();
    }

    // Expects pos_ at a "<" that startsMarkup() accepted and leaves it behind the markup. Comments
    // are tested before the other "<!" forms because they may contain ">", which would end those.
    void readMarkup() {
        if (page_.mid(pos_).startsWith(u"<!--")) {
            pos_ += 4;
            skipPast(u"-->");
        } else if (at(pos_ + 1) == u'!' || at(pos_ + 1) == u'?') {
            skipPast(u">");
        } else if (at(pos_ + 1) == u'/') {
            pos_ += 2;
            const QString name = readName();
            skipPast(u">");
            close(name);
        } else {
            ++pos_;
            readStartTag();
        }
    }

    QString readName() {
        const qsizetype start = pos_;
        while (pos_ < size_ && isTagNameChar(page_[pos_]))
            ++pos_;
        return page_.mid(start, pos_ - start).toString().toLower();
    }

    void readStartTag() {
        const QString name = readName();
        QList<Attribute> attributes;
        bool selfClosed = false;
        while (pos_ < size_) {
            const QChar c = page_[pos_];
            if (c == u'>') {
                ++pos_;
                break;
            }
            // The "<" is not consumed, so run() goes on with it as the start of the next markup.
            if (c == u'<')
                break; // a tag that was never closed
            if (c == u'/' && at(pos_ + 1) == u'>') {
                pos_ += 2;
                selfClosed = true;
                break;
            }
            // Skips stray characters. It also keeps the loop moving: readAttribute() stops at
            // blanks, "=", "/", "<" and ">", and as none of these can be the first character it
            // sees, it takes at least one.
            if (isBlank(c) || c == u'/' || c == u'"' || c == u'\'' || c == u'=') {
                ++pos_;
                continue;
            }
            attributes.append(readAttribute());
        }
        // The first attribute of that name with a value wins. The pointer leads into the
        // attributes list, which must not change while it is in use.
        const auto value = [&](QLatin1String wanted) -> const Attribute* {
            for (const Attribute& attribute : attributes)
                if (attribute.name == wanted && attribute.valueStart >= 0)
                    return &attribute;
            return nullptr;
        };
        QString elementLanguage = language();
        // Set before the shown attributes are read, so a tag's own lang also applies to its title
        // or alt.
        if (const Attribute* lang = value(QLatin1String("lang")))
            elementLanguage = languageOf(page_.mid(lang->valueStart, lang->valueEnd - lang->valueStart));
        readShownAttributes(name, attributes, elementLanguage, value(QLatin1String("type")));

        // Returns before the element is put on the stack, and comes before the test for "/>", so
        // the content is skipped even if the start tag ended that way.
        if (name == u"script" || name == u"style") {
            skipEmbedded(name);
            return;
        }
        if (selfClosed || isOneOf(name, kVoidElements))
            return;
        // Only the innermost element is looked at: in "<li>a<li>b" the second LI replaces the
        // first, while a list nested inside an LI leaves the outer LI open, since the inner UL
        // lies between them.
        if (isOneOf(name, kSelfEnding) && !open_.isEmpty() && open_.last().name == name)
            open_.removeLast();
        open_.append({name, elementLanguage});
    }

    // A name without "=" leaves valueStart at -1, which tells it apart from an empty value. pos_
    // then stays right behind the name, as the blanks were skipped only to look for the "=".
    Attribute readAttribute() {
        Attribute attribute;
        const qsizetype start = pos_;
        while (pos_ < size_ && !isBlank(page_[pos_]) && page_[pos_] != u'=' &&
               page_[pos_] != u'>' && page_[pos_] != u'<' && page_[pos_] != u'/')
            ++pos_;
        attribute.name = page_.mid(start, pos_ - start).toString().toLower();
        qsizetype after = pos_;
        while (after < size_ && isBlank(page_[after]))
            ++after;
        if (at(after) != u'=')
            return attribute;
        pos_ = after + 1;
        while (pos_ < size_ && isBlank(page_[pos_]))
            ++pos_;
        const QChar quote = at(pos_);
        if (quote == u'"' || quote == u'\'') {
            attribute.valueStart = pos_ + 1;
            const qsizetype close = page_.indexOf(quote, pos_ + 1);
            // An unclosed quote makes the value reach to the end of the page.
            attribute.valueEnd = close < 0 ? size_ : close;
            pos_ = close < 0 ? size_ : close + 1;
        } else {
            // An unquoted value ends only at a blank or ">", so the slashes in href=a/b belong to
            // it.
            attribute.valueStart = pos_;
            while (pos_ < size_ && !isBlank(page_[pos_]) && page_[pos_] != u'>')
                ++pos_;
            attribute.valueEnd = pos_;
        }
        return attribute;
    }

    // alt and title everywhere, value where it is a button's caption.
    void readShownAttributes(const QString& element, const QList<Attribute>& attributes,
                             const QString& language, const Attribute* type) {
        const bool button =
            element == u"input" && type &&
            isOneOf(page_.mid(type->valueStart, type->valueEnd - type->valueStart)
                        .toString()
                        .trimmed()
                        .toLower(),
                    kButtonTypes);
        for (const Attribute& attribute : attributes) {
            const bool shown = attribute.name == u"alt" || attribute.name == u"title" ||
                               (button && attribute.name == u"value");
            if (shown && attribute.valueStart >= 0)
                readText(attribute.valueStart, attribute.valueEnd, language);
        }
    }

    // Stops in front of the end tag, which run() then reads as ordinary markup. The character
    // behind the name is checked so that "</scripts" does not end a SCRIPT; the search then goes
    // on one character further.
    void skipEmbedded(const QString& name) {
        const QString endTag = "</" + name;
        for (;;) {
            const qsizetype found = page_.indexOf(endTag, pos_, Qt::CaseInsensitive);
            if (found < 0) {
                pos_ = size_;
                return;
            }
            pos_ = found;
            if (!isTagNameChar(at(found + endTag.size())))
                return;
            pos_ = found + 1;
        }
    }

    // Closes the element together with whatever was opened inside it: "</div>" after "<div><b>"
    // drops both. An end tag that matches nothing open is ignored.
    void close(const QString& name) {
        for (qsizetype i = open_.size() - 1; i >= 0; --i)
            if (open_[i].name == name) {
                open_.resize(i);
                return;
            }
    }

    // The text from "from" to "to" as read, then its words.
    void readText(qsizetype from, qsizetype to, const QString& language) {
        // Text whose language is unknown yields no words at all.
        if (from >= to || language.isEmpty())
            return;
        ReadText read;
        for (qsizetype i = from; i < to;) {
            const QChar c = page_[i];
            if (c == u'&') {
                i = readEntity(i, to, read);
            } else {
                if (c != QChar(kSoftHyphen))
                    read.append(c, i, i + 1, false);
                ++i;
            }
        }
        findWords(read, language);
    }

    // At "&": the character it stands for, if it is an entity; returns where
    // the text goes on.
    qsizetype readEntity(qsizetype start, qsizetype to, ReadText& read) {
        qsizetype i = start + 1;
        if (i < to && page_[i] == u'#') {
            ++i;
            const bool hex = i < to && (page_[i] == u'x' || page_[i] == u'X');
            if (hex)
                ++i;
            const qsizetype digitsStart = i;
            while (i < to && (hex ? isxdigit(page_[i].unicode()) : page_[i].isDigit()) &&
                   page_[i].unicode() < 128)
                ++i;
            // "&#" without digits is plain text: only the "&" is taken, and the caller reads on at
            // the "#".
            if (i == digitsStart) {
                read.append(u'&', start, start + 1, false);
                return start + 1;
            }
            bool ok = false;
            uint code = page_.mid(digitsStart, i - digitsStart).toUInt(&ok, hex ? 16 : 10);
            if (i < to && page_[i] == u';')
                ++i;
            // Numbers too large for uint, zero, surrogates and values beyond Unicode become
            // U+FFFD. That is neither letter nor digit, so it separates words instead of joining
            // them.
            if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                code = 0xFFFD;
            addEntity(code, start, i, read);
            return i;
        }
        qsizetype nameEnd = i;
        while (nameEnd < to && isAsciiAlnum(page_[nameEnd]))
            ++nameEnd;
        const bool semicolon = nameEnd < to && page_[nameEnd] == u';';
        if (semicolon) {
            const char32_t code = namedEntity(page_.mid(i, nameEnd - i));
            // An unknown "&name;" is shown as written but is no word.
            addEntity(code ? code : 0xFFFD, start, nameEnd + 1, read);
            return nameEnd + 1;
        }
        // Without ";" the longest known name counts, as in "&uumlber".
        for (qsizetype end = nameEnd; end > i; --end)
            if (const char32_t code = namedEntity(page_.mid(i, end - i))) {
                addEntity(code, start, end, read);
                return end;
            }
        read.append(u'&', start, start + 1, false);
        return start + 1;
    }

    static void addEntity(char32_t code, qsizetype start, qsizetype end, ReadText& read) {
        if (code == kSoftHyphen)
            return;
        read.appendCodePoint(code, start, end);
    }

    // Splits at spaces in the decoded text, so a no-break space written as an entity separates
    // words just as a plain one does.
    void findWords(const ReadText& read, const QString& language) {
        const QString& text = read.text();
        const qsizetype size = text.size();
        qsizetype i = 0;
        while (i < size) {
            while (i < size && text[i].isSpace())
                ++i;
            const qsizetype tokenStart = i;
            while (i < size && !text[i].isSpace())
                ++i;
            const QStringView token = QStringView(text).mid(tokenStart, i - tokenStart);
            if (!token.isEmpty() && !isUrlOrAddress(token))
                findWordsInToken(read, tokenStart, i, language);
        }
    }

    // Letters joined by "-", "'" or "." make one word; a run with a digit in
    // it ("H2O", "1990er") is no word.
    void findWordsInToken(const ReadText& read, qsizetype from, qsizetype to,
                          const QString& language) {
        const QString& text = read.text();
        qsizetype i = from;
        while (i < to) {
            while (i < to && !isLetter(text[i]) && !text[i].isDigit())
                ++i;
            const qsizetype start = i;
            bool digit = false;
            while (i < to) {
                const QChar c = text[i];
                // A digit does not end the run but spoils it as a whole; ending it there would
                // leave the "H" and "O" of "H2O" as words.
                if (c.isDigit())
                    digit = true;
                else if (!isLetter(c) &&
                         !(isJoiner(c) && i + 1 < to && (isLetter(text[i + 1]) || text[i + 1].isDigit())))
                    break;
                // A joiner gets here only with a letter or digit behind it. "z.B." therefore gives
                // "z.B" without its last dot, and "a--b" gives "a" and "b".
                ++i;
            }
            if (start < i && !digit)
                addWord(read, start, i, language);
        }
    }

    // start and end index the read text, the PageWord holds source positions. "&uuml;ber" written
    // at 10 becomes "über" from 10 to 19, so the range may be longer than the word.
    void addWord(const ReadText& read, qsizetype start, qsizetype end, const QString& language) {
        PageWord word;
        word.start = read.start(start);
        word.end = read.end(end - 1);
        word.word = read.text().mid(start, end - start);
        word.language = language;
        for (qsizetype i = start; i < end && !word.writtenWithEntities; ++i)
            word.writtenWithEntities = read.entity(i);
        // Looks no further than the text up to the next markup; a dot behind a tag does not count.
        word.dotFollows = end < read.size() && read.text()[end] == u'.';
        words_.append(std::move(word));
    }

    QStringView page_;
    qsizetype size_;
    qsizetype pos_ = 0;
    QString pageLanguage_;
    QList<Element> open_;
    Stop stop_;
    bool keepRests_;
    QList<PageWord> words_;
    QList<PageReadingRest> rests_;
    qsizetype stoppedAt_ = 0;
};

qsizetype commonPrefix(QStringView a, QStringView b) {
    const qsizetype most = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < most && a[i] == b[i])
        ++i;
    return i;
}

// "most" keeps the suffix from overlapping the prefix. From "aa" to "aaa" the prefix is 2, which
// leaves no characters for the suffix, and the last "a" counts as the change.
qsizetype commonSuffix(QStringView a, QStringView b, qsizetype most) {
    qsizetype i = 0;
    while (i < most && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

} // namespace

QList<PageWord> pageWords(QStringView page, const QString& pageLanguage) {
    return PageReader(page, pageLanguage).run();
}

PageWordParts::PageWordParts(QStringView page, QString pageLanguage)
    : page_(page), pageLanguage_(std::move(pageLanguage)) {}

// The amount is a minimum counted in source characters, markup included, because reading pauses
// only behind markup. With 10 characters asked of "<p>Hello world</p>", the place at 3 is too
// early and reading goes on to 18. Once the page is used up, the list is empty.
QList<PageWord> PageWordParts::next(qsizetype characters) {
    const qsizetype until = rest_.position + characters;
    PageReader reader(page_, pageLanguage_, rest_,
                      [until](qsizetype position, const QList<PageElement>&) { return position >= until; });
    QList<PageWord> words = reader.run();
    rest_ = {reader.stoppedAt(), reader.open()};
    return words;
}

PageWordReader::PageWordReader(QString pageLanguage) : pageLanguage_(std::move(pageLanguage)) {}

// Returns the words of the new page, reusing those before and after the change. firstRead_ and
// lastRead_ then bound the words read anew, as indexes into the result with lastRead_ just behind
// the last.
const QList<PageWord>& PageWordReader::read(const QString& page) {
    const qsizetype prefix = commonPrefix(page_, page);
    // Nothing changed, so the range of newly read words is empty. The null test keeps an empty
    // page from counting as unchanged while the reader has had no page yet.
    if (prefix == page.size() && prefix == page_.size() && !page_.isNull()) {
        firstRead_ = lastRead_ = 0;
        return words_;
    }
    const qsizetype suffix =
        commonSuffix(page_, page, std::min(page_.size(), page.size()) - prefix);
    // Negative when the page got shorter. A place behind the change in the new page was at that
    // place minus shift in the old one.
    const qsizetype shift = page.size() - page_.size();
    const qsizetype changedEnd = page.size() - suffix; // in the new page

    // From the last rest before the change, with what was open there.
    const auto restAfter = std::upper_bound(
        rests_.cbegin(), rests_.cend(), prefix,
        [](qsizetype at, const PageReadingRest& rest) { return at < rest.position; });
    const PageReadingRest from = restAfter == rests_.cbegin() ? PageReadingRest{} : *(restAfter - 1);
    const qsizetype restsBefore = restAfter - rests_.cbegin();

    // Up to the first rest after the change where reading is as it was.
    const QList<PageReadingRest> oldRests = rests_;
    // Turning "<p>ab</p><p>cd</p>" into "<p>abX</p><p>cd</p>" gives shift 1 and changedEnd 6.
    // Reading starts at 3 and rests at 10, which was 9 in the old page, also with nothing open, so
    // it stops there. "cd" is not read again but moved from 12 to 13.
    const auto stop = [&](qsizetype position, const QList<PageElement>& open) {
        if (position < changedEnd)
            return false;
        const qsizetype old = position - shift;
        const auto same = std::lower_bound(
            oldRests.cbegin(), oldRests.cend(), old,
            [](const PageReadingRest& r, qsizetype at) { return r.position < at; });
        // The same position is not enough: if the edit opened or closed an element, the text
        // behind could have another language, so the open elements must match too.
        return same != oldRests.cend() && same->position == old && same->open == open;
    };
    PageReader reader(page, pageLanguage_, from, stop, PageReader::Rests::Kept);
    const QList<PageWord> read = reader.run();
    const qsizetype stoppedAt = reader.stoppedAt();

    QList<PageWord> words;
    words.reserve(words_.size() + read.size());
    for (const PageWord& word : std::as_const(words_)) {
        if (word.start >= from.position)
            break;
        words.append(word);
    }
    firstRead_ = words.size();
    words.append(read);
    lastRead_ = words.size();
    QList<PageReadingRest> rests(rests_.cbegin(), rests_.cbegin() + restsBefore);
    rests.append(reader.rests());
    // If reading went to the end, everything behind the starting place is new and there is no old
    // tail to take over.
    if (stoppedAt < page.size()) {
        const qsizetype old = stoppedAt - shift;
        for (const PageWord& word : std::as_const(words_))
            if (word.start >= old) {
                PageWord moved = word;
                moved.start += shift;
                moved.end += shift;
                words.append(std::move(moved));
            }
        // Strictly greater, because the rest at the stopping place has already come with the
        // reader's own. The order by position must be kept for the binary searches of the next
        // call.
        for (const PageReadingRest& rest : oldRests)
            if (rest.position > old)
                rests.append({rest.position + shift, rest.open});
    }
    // Replaced only now, since the steps above compare with the old page and copy from its words
    // and rests.
    page_ = page;
    words_ = std::move(words);
    rests_ = std::move(rests);
    return words_;
}

// Keeps only the primary part in lower case: "de-AT" gives "de", " EN " gives "en".
QString languageOf(QStringView langValue) {
    const QStringView trimmed = langValue.trimmed();
    const qsizetype dash = trimmed.indexOf(u'-');
    return (dash < 0 ? trimmed : trimmed.left(dash)).toString().toLower();
}
