/*
 * Walks the text from left to right with one position, jumping from "<" to "<" and letting the
 * characters behind each one decide how it is read. Tags go into the result as offsets into the
 * text, so tagName() needs the very text that was scanned. A construct that runs out of text moves
 * the position to the end and sets the end state, which stops the loop. The contents of a raw text
 * element are skipped right after its start tag, up to the end tag, which is then read like any
 * other.
 */
#include "tag_scanner.h"

#include <QString>
#include <algorithm>
#include <iterator>

namespace {

const char16_t* const kVoidElements[] = {u"area",  u"base",    u"basefont", u"bgsound", u"br",
                                         u"col",   u"embed",   u"frame",    u"hr",      u"img",
                                         u"input", u"isindex", u"keygen",   u"link",    u"meta",
                                         u"param", u"source",  u"spacer",   u"track",   u"wbr"};

// Elements whose contents are text, not markup.
const char16_t* const kRawTextElements[] = {u"script", u"style"};

bool isNameStart(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameChar(QChar c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}

bool sameName(QStringView name, const char16_t* known) {
    return name.compare(QStringView(known), Qt::CaseInsensitive) == 0;
}

class Scanner {
public:
    explicit Scanner(QStringView text) : text_(text), size_(text.size()) {}

    TagScan run() {
        while (pos_ < size_ && scan_.end == ScanEnd::InText) {
            const qsizetype open = text_.indexOf(u'<', pos_);
            if (open < 0)
                break;
            readMarkup(open);
        }
        return std::move(scan_);
    }

private:
    // Gives a null character past the end, so the look-ahead needs no bounds checks: a "<" that
    // ends the text matches no case in readMarkup().
    QChar at(qsizetype i) const { return i < size_ ? text_[i] : QChar(); }

    void readMarkup(qsizetype open) {
        const QChar next = at(open + 1);
        // Has to come before the plain "!" case, which would end a comment at the first ">" inside
        // it, as in "<!-- <b> -->".
        if (next == '!' && at(open + 2) == '-' && at(open + 3) == '-')
            return skipPast(open + 4, u"-->");
        if (next == '!' || next == '?')
            return skipPast(open + 2, u">");
        if (next == '/' && isNameStart(at(open + 2)))
            return readEndTag(open);
        if (isNameStart(next))
            return readStartTag(open);
        // Moves on by one character only, so that in "<<b>" the second "<" still opens a tag.
        pos_ = open + 1; // a "<" that starts nothing
    }

    void skipPast(qsizetype from, QStringView closer) {
        const qsizetype close = text_.indexOf(closer, from);
        if (close < 0) {
            pos_ = size_;
            scan_.end = ScanEnd::InComment;
            return;
        }
        pos_ = close + closer.size();
    }

    qsizetype nameEnd(qsizetype from) const {
        while (from < size_ && isNameChar(text_[from]))
            ++from;
        return from;
    }

    // An unclosed end tag is recorded too: "</p" at the end of the text gives start 0, end 3 and a
    // name of length 1 at 2.
    void readEndTag(qsizetype open) {
        const qsizetype name = open + 2;
        const qsizetype afterName = nameEnd(name);
        const qsizetype close = text_.indexOf(u'>', afterName);
        const bool closed = close >= 0;
        pos_ = closed ? close + 1 : size_;
        scan_.tags.push_back({ScannedTag::Kind::End, open, pos_, name, afterName - name, false});
        if (!closed)
            scan_.end = ScanEnd::InTag;
    }

    void readStartTag(qsizetype open) {
        const qsizetype name = open + 1;
        pos_ = nameEnd(name);
        bool selfClosing = false;
        bool closed = false;
        // A quote opens a value only right after "=" and any blanks; a quote
        // anywhere else is a character of the tag, as browsers read it.
        bool valueNext = false;
        while (pos_ < size_ && !closed) {
            const QChar c = text_[pos_];
            if (c == '>') {
                closed = true;
            } else if (c == '/' && at(pos_ + 1) == '>') {
                selfClosing = closed = true;
                // Steps onto the ">", and the common step below then passes it: in "<BR/>" the
                // position goes from 3 to 4 to 5.
                ++pos_;
            } else if ((c == '"' || c == '\'') && valueNext) {
                // Jumps to the closing quote, so a ">" inside the value is never looked at.
                // Without a closing quote the position becomes the last character, the step below
                // reaches the end, and the tag counts as unclosed.
                const qsizetype quote = text_.indexOf(c, pos_ + 1);
                if (quote < 0)
                    pos_ = size_ - 1;
                else
                    pos_ = quote;
            }
            // Blanks leave the flag as it is, so the quote in `a = "x>y"` still opens a value; the
            // quote itself clears it.
            if (c == '=')
                valueNext = true;
            else if (!c.isSpace())
                valueNext = false;
            ++pos_;
        }
        pos_ = std::min(pos_, size_);
        // The name's end is worked out again because the position has moved past the attributes.
        scan_.tags.push_back(
            {ScannedTag::Kind::Start, open, pos_, name, nameEnd(name) - name, selfClosing});
        if (!closed) {
            scan_.end = ScanEnd::InTag;
            return;
        }
        // The name is a view into the text, not into the list of tags.
        if (!selfClosing)
            skipRawText(tagName(text_, scan_.tags.back()));
    }

    // After the start tag of SCRIPT or STYLE: on to its end tag.
    void skipRawText(QStringView name) {
        if (!isRawTextElement(name))
            return;
        for (qsizetype from = pos_;;) {
            const qsizetype end = text_.indexOf(u"</", from);
            if (end < 0) {
                pos_ = size_;
                scan_.end = ScanEnd::InRawText;
                return;
            }
            const qsizetype afterName = end + 2 + name.size();
            // The character after the name must not continue it: "</scripts>" does not end a
            // SCRIPT.
            if (text_.sliced(end + 2).startsWith(name, Qt::CaseInsensitive) &&
                !isNameChar(at(afterName))) {
                // Stays on the "</" so that run() finds it next and records the end tag.
                pos_ = end;
                return;
            }
            from = end + 2;
        }
    }

    QStringView text_;
    qsizetype size_;
    qsizetype pos_ = 0;
    TagScan scan_;
};

} // namespace

TagScan scanTags(QStringView text) {
    return Scanner(text).run();
}

QStringView tagName(QStringView text, const ScannedTag& tag) {
    return text.sliced(tag.nameStart, tag.nameLength);
}

bool isVoidElement(QStringView name) {
    return std::any_of(std::begin(kVoidElements), std::end(kVoidElements),
                       [name](const char16_t* known) { return sameName(name, known); });
}

bool isRawTextElement(QStringView name) {
    return std::any_of(std::begin(kRawTextElements), std::end(kRawTextElements),
                       [name](const char16_t* known) { return sameName(name, known); });
}
