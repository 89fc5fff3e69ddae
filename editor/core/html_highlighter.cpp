#include "html_highlighter.h"

#include "turn_budget.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

// Where the lexer stands at the end of a line. The low bits say what is
// open; the bits above say whether the tag being read (or the text after
// it) is SCRIPT or STYLE, whose contents are not markup.
enum Open : int {
    InText = 0,
    InTag = 1,
    AfterEquals = 2,
    InDoubleQuotes = 3,
    InSingleQuotes = 4,
    InComment = 5,
    InEmbedded = 6,
};
constexpr int kOpenMask = 7;
constexpr int kEmbeddedShift = 3;

enum Embedded : int { NoEmbedded = 0, Script = 1, Style = 2 };

const char* const kEmbeddedEndTags[] = {"", "</script", "</style"};

struct Colouring {
    HtmlPart part;
    const char* foreground; // nullptr: the memo's own text colour
    const char* background; // nullptr: the memo's own background
    bool italic;
};

// Colours that keep at least 4.5:1 against their background and stay apart
// for red-, green- and blue-blind eyes; comments are also set in italics and
// faults stand out as light text on a dark ground.
const Colouring kColourings[] = {
    {HtmlPart::Tag, "#0057A8", nullptr, false},
    {HtmlPart::AttributeName, "#9A3F7F", nullptr, false},
    {HtmlPart::AttributeValue, "#A84A00", nullptr, false},
    {HtmlPart::Entity, "#2E7D32", nullptr, false},
    {HtmlPart::Comment, "#707070", nullptr, true},
    {HtmlPart::Embedded, nullptr, "#FFF4D6", false},
    {HtmlPart::Error, "#FFFFFF", "#B00020", false},
};

bool isNameStart(QChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameChar(QChar c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}

bool isBlank(QChar c) {
    return c == ' ' || c == '\t' || c == '\f';
}

bool isAttributeEnd(QChar c) {
    return isBlank(c) || c == '=' || c == '>' || c == '<' || c == '/' || c == '"' || c == '\'';
}

// Reads one line of HTML from a given state. It reports every piece it
// recognises through mark() and ends with the state for the next line.
class LineLexer {
public:
    using Mark = void (*)(void* context, int start, int length, HtmlPart part);

    LineLexer(const QString& text, int state, Mark mark, void* context)
        : text_(text), size_(static_cast<int>(text.size())), open_(std::max(state, 0) & kOpenMask),
          embedded_(std::max(state, 0) >> kEmbeddedShift), mark_(mark), context_(context) {}

    // Runs to the end of the line; returns the state there.
    int run() {
        while (pos_ < size_) {
            switch (open_) {
            case InText:
                readText();
                break;
            case InTag:
                readInTag();
                break;
            case AfterEquals:
                readValue();
                break;
            case InDoubleQuotes:
                readQuoted('"', pos_);
                break;
            case InSingleQuotes:
                readQuoted('\'', pos_);
                break;
            case InComment:
                readComment(pos_);
                break;
            case InEmbedded:
                readEmbedded();
                break;
            default: // no state of this lexer's: read on as text
                open_ = InText;
                break;
            }
        }
        return open_ | (embedded_ << kEmbeddedShift);
    }

    // The start of the comment that is still open at the end of the line
    // when it began on this line; -1 otherwise.
    int openComment() const { return open_ == InComment ? commentStart_ : -1; }

private:
    QChar at(int i) const { return i < size_ ? text_[i] : QChar(); }

    void mark(int start, int length, HtmlPart part) const {
        if (mark_ && length > 0)
            mark_(context_, start, length, part);
    }

    void readText() {
        while (pos_ < size_ && text_[pos_] != '<' && text_[pos_] != '&')
            ++pos_;
        if (pos_ >= size_)
            return;
        if (text_[pos_] == '&')
            readEntity();
        else
            readMarkupStart(false);
    }

    // At "<": a tag, an end tag, a comment or a declaration; anything else
    // is a stray "<". With unclosedTag, the tag before it was never closed.
    void readMarkupStart(bool unclosedTag) {
        const int start = pos_;
        const QChar next = at(pos_ + 1);
        if (next == '!' && at(pos_ + 2) == '-' && at(pos_ + 3) == '-') {
            commentStart_ = start;
            readComment(start + 4);
            if (unclosedTag)
                mark(start, 1, HtmlPart::Error);
            return;
        }
        const bool endTag = next == '/' && isNameStart(at(pos_ + 2));
        if (!endTag && !isNameStart(next) && next != '!' && next != '?') {
            mark(start, 1, HtmlPart::Error);
            ++pos_;
            open_ = InText;
            return;
        }
        pos_ += endTag ? 2 : 1;
        const int nameStart = pos_;
        if (next == '!' || next == '?')
            ++pos_;
        while (pos_ < size_ && isNameChar(text_[pos_]))
            ++pos_;
        mark(start, pos_ - start, HtmlPart::Tag);
        if (unclosedTag)
            mark(start, 1, HtmlPart::Error);
        embedded_ = endTag ? NoEmbedded : embeddedKind(nameStart, pos_ - nameStart);
        open_ = InTag;
    }

    int embeddedKind(int start, int length) const {
        const QStringView name = QStringView(text_).mid(start, length);
        if (name.compare(u"script", Qt::CaseInsensitive) == 0)
            return Script;
        if (name.compare(u"style", Qt::CaseInsensitive) == 0)
            return Style;
        return NoEmbedded;
    }

    void readInTag() {
        while (pos_ < size_ && isBlank(text_[pos_]))
            ++pos_;
        if (pos_ >= size_)
            return;
        const QChar c = text_[pos_];
        if (c == '>') {
            mark(pos_++, 1, HtmlPart::Tag);
            open_ = embedded_ ? InEmbedded : InText;
        } else if (c == '/' && at(pos_ + 1) == '>') {
            mark(pos_, 2, HtmlPart::Tag);
            pos_ += 2;
            open_ = InText;
            embedded_ = NoEmbedded;
        } else if (c == '<') {
            readMarkupStart(true);
        } else if (c == '=') {
            ++pos_;
            open_ = AfterEquals;
        } else if (c == '"' || c == '\'') {
            readQuoted(c, pos_ + 1, pos_);
        } else if (c == '/') {
            ++pos_;
        } else {
            const int start = pos_;
            while (pos_ < size_ && !isAttributeEnd(text_[pos_]))
                ++pos_;
            mark(start, pos_ - start, HtmlPart::AttributeName);
        }
    }

    void readValue() {
        while (pos_ < size_ && isBlank(text_[pos_]))
            ++pos_;
        if (pos_ >= size_)
            return;
        const QChar c = text_[pos_];
        if (c == '"' || c == '\'') {
            readQuoted(c, pos_ + 1, pos_);
            return;
        }
        open_ = InTag;
        if (c == '>' || c == '<')
            return;
        const int start = pos_;
        while (pos_ < size_ && !isBlank(text_[pos_]) && text_[pos_] != '>')
            ++pos_;
        markValue(start, pos_);
    }

    // A quoted value from "from" (just after the opening quote, or the
    // start of a line that continues one) to its closing quote.
    void readQuoted(QChar quote, int from, int start = -1) {
        if (start < 0)
            start = from;
        const qsizetype close = text_.indexOf(quote, from);
        if (close < 0) {
            pos_ = size_;
            open_ = quote == '"' ? InDoubleQuotes : InSingleQuotes;
        } else {
            pos_ = static_cast<int>(close) + 1;
            open_ = InTag;
        }
        markValue(start, pos_);
    }

    // A value with the entities in it.
    void markValue(int start, int end) {
        mark(start, end - start, HtmlPart::AttributeValue);
        const int after = pos_;
        for (pos_ = start; pos_ < end; ++pos_)
            if (text_[pos_] == '&') {
                readEntity();
                --pos_;
            }
        pos_ = after;
    }

    // At "&": "&name", "&#123" or "&#x1F", each with or without ";".
    void readEntity() {
        const int start = pos_++;
        int digits = 0;
        if (at(pos_) == '#') {
            ++pos_;
            const bool hex = at(pos_) == 'x' || at(pos_) == 'X';
            if (hex)
                ++pos_;
            for (; pos_ < size_; ++pos_, ++digits) {
                const QChar c = text_[pos_];
                const bool digit = (c >= '0' && c <= '9') ||
                                   (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
                if (!digit)
                    break;
            }
        } else if (isNameStart(at(pos_))) {
            for (; pos_ < size_ && (isNameStart(text_[pos_]) || text_[pos_].isDigit()); ++pos_)
                ++digits;
        }
        if (digits == 0) {
            pos_ = start + 1;
            return;
        }
        if (at(pos_) == ';')
            ++pos_;
        mark(start, pos_ - start, HtmlPart::Entity);
    }

    void readComment(int from) {
        const int start = pos_;
        const qsizetype close = text_.indexOf(QLatin1String("-->"), from);
        if (close < 0) {
            pos_ = size_;
            open_ = InComment;
        } else {
            pos_ = static_cast<int>(close) + 3;
            open_ = InText;
        }
        mark(start, pos_ - start, HtmlPart::Comment);
    }

    void readEmbedded() {
        const int start = pos_;
        qsizetype end = start;
        const QLatin1String endTag(kEmbeddedEndTags[embedded_]);
        for (;;) {
            end = text_.indexOf(endTag, end, Qt::CaseInsensitive);
            if (end < 0 || !isNameChar(at(static_cast<int>(end) + endTag.size())))
                break;
            ++end;
        }
        if (end < 0) {
            pos_ = size_;
            mark(start, pos_ - start, HtmlPart::Embedded);
            return;
        }
        pos_ = static_cast<int>(end);
        mark(start, pos_ - start, HtmlPart::Embedded);
        open_ = InText;
        embedded_ = NoEmbedded;
        readMarkupStart(false);
    }

    // A shared copy, not a reference: callers may hand in a temporary
    // (QTextBlock::text() makes one), and copying only counts a reference.
    const QString text_;
    const int size_;
    int pos_ = 0;
    int open_;
    int embedded_;
    int commentStart_ = -1;
    Mark mark_;
    void* context_;
};

int openPart(int state) {
    return state < 0 ? InText : state & kOpenMask;
}

// Where the comment that is still open at the end of the line began: on the
// line itself or on one before it. A line read in the comment is passed
// over unless it closes it (and so may open the next one). endState gives a
// line's end state, InText before the first line.
template <typename EndState> int openCommentStart(const QTextBlock& line, EndState endState) {
    for (QTextBlock opening = line;; opening = opening.previous()) {
        const QTextBlock before = opening.previous();
        const int start = endState(before);
        if (before.isValid() && openPart(start) == InComment &&
            !opening.text().contains(QLatin1String("-->")))
            continue;
        LineLexer lexer(opening.text(), start, nullptr, nullptr);
        lexer.run();
        if (lexer.openComment() >= 0 || !before.isValid())
            return opening.position() + std::max(0, lexer.openComment());
    }
}

} // namespace

// The colouring of a large text. Each line keeps in its user state the
// lexer's state at its end, the state it was read from and the pass
// (generation) that read it; a line whose stored start is the end of the line
// before it in the same pass needs no new reading. Between other work the
// lines are read a slice at a time for their states only; a line gets its
// colours (a layout with formats) when it is about to be painted, so the
// memory for them grows with what was shown, not with the text.
class HtmlHighlighter::Slices : public QObject {
public:
    Slices(HtmlHighlighter* owner, QTextDocument* document)
        : owner_(owner), document_(document) {
        connect(document, &QTextDocument::contentsChange, this, &Slices::changed);
        timer_.setSingleShot(true);
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, &Slices::slice);
        restart();
    }

    // Everything is read again: after the text came in, or shown changed.
    void restart() {
        generation_ = generation_ % kGenerations + 1;
        stateFrom_ = 0;
        commentToFind_ = true;
        timer_.start();
        // The lines on screen get their new colours at the next paint.
        if (QAbstractTextDocumentLayout* layout = document_->documentLayout())
            emit layout->update();
    }

    void colourLines(int first, int last) {
        const QSignalBlocker quiet(document_);
        settleStates(first);
        for (QTextBlock block = document_->findBlockByNumber(first);
             block.isValid() && block.blockNumber() <= last; block = block.next())
            read(block, true);
        stateFrom_ = std::max(stateFrom_, last + 1);
    }

    void recolour(const QTextBlock& block) {
        if (block.isValid() && block.document() == document_) {
            const QSignalBlocker quiet(document_);
            read(block, true);
        }
    }

private:
    static constexpr int kStateBits = 12;
    static constexpr int kStateMask = (1 << kStateBits) - 1;
    static constexpr int kGenerations = 60;
    static constexpr int kColouredBit = 1 << 30;

    int endOf(const QTextBlock& block) const {
        return block.isValid() ? block.userState() & kStateMask : InText;
    }
    bool current(const QTextBlock& block, int start, bool coloured) const {
        const int stored = block.userState();
        return stored >= 0 && (stored >> (2 * kStateBits) & 63) == generation_ &&
               (stored >> kStateBits & kStateMask) == start &&
               (!coloured || (stored & kColouredBit));
    }

    // Reads the line from the end state of the line before it (which must
    // be known), colouring it when asked; true when its end state changed.
    bool read(const QTextBlock& block, bool colour) {
        settleUnknownStatesBefore(block);
        const int start = endOf(block.previous());
        if (current(block, start, colour))
            return false;
        const int before = block.userState();
        QList<QTextLayout::FormatRange> ranges;
        LineLexer lexer(block.text(), start, colour && owner_->shown_ ? &addRange : nullptr,
                        &ranges);
        const int end = lexer.run() & kStateMask;
        if (colour && owner_->shown_ && lexer.openComment() >= 0 && holdsUnclosedComment(block))
            ranges.append({lexer.openComment(), 4, unclosedCommentFormat()});
        if (colour)
            setColours(block, ranges);
        QTextBlock line = block;
        line.setUserState((generation_ << (2 * kStateBits)) | (start << kStateBits) | end |
                          (colour ? kColouredBit : 0));
        return before < 0 || (before & kStateMask) != end;
    }

    void setColours(const QTextBlock& block, QList<QTextLayout::FormatRange>& ranges) {
        if (owner_->overlayOwner_ && owner_->overlay_)
            ranges.append(owner_->overlay_(block));
        QTextLayout* layout = block.layout();
        if (ranges.isEmpty() && layout->formats().isEmpty())
            return;
        layout->setFormats(ranges);
        // New formats count as a change of the line that is reported with
        // the next edit unless the line is laid out again now; left alone,
        // such changes would add up to a change of every line coloured
        // since, and the next keystroke would lay all of them out again.
        document_->markContentsDirty(block.position(), block.length());
    }

    // A fault over the comment's own look: its italics too are replaced.
    static QTextCharFormat unclosedCommentFormat() {
        QTextCharFormat format = HtmlHighlighter::madeFormat(HtmlPart::Error);
        format.setFontItalic(false);
        return format;
    }

    static void addRange(void* list, int from, int length, HtmlPart part) {
        static_cast<QList<QTextLayout::FormatRange>*>(list)->append(
            {from, length, HtmlHighlighter::madeFormat(part)});
    }

    // A line above whose state is unknown (a new line no change told of)
    // is read first, with every unknown line before it: a line is never read
    // from a state that is not one.
    void settleUnknownStatesBefore(const QTextBlock& block) {
        QTextBlock known = block.previous();
        if (!known.isValid() || known.userState() >= 0)
            return;
        while (known.isValid() && known.userState() < 0)
            known = known.previous();
        for (QTextBlock line = known.isValid() ? known.next() : document_->firstBlock();
             line != block; line = line.next())
            read(line, false);
    }

    // Makes the states of every line before the given one known.
    void settleStates(int upTo) {
        QTextBlock block = document_->findBlockByNumber(stateFrom_);
        for (; block.isValid() && block.blockNumber() < upTo; block = block.next())
            read(block, false);
        stateFrom_ = std::max(stateFrom_, upTo);
    }

    void changed(int position, int removed, int added) {
        const QTextBlock first = document_->findBlock(position);
        const QTextBlock last = document_->findBlock(position + std::max(removed, added));
        for (QTextBlock block = first; block.isValid(); block = block.next()) {
            block.setUserState(-1);
            if (block == last)
                break;
        }
        stateFrom_ = std::min(stateFrom_, first.blockNumber());
        commentToFind_ = true;
        if (!timer_.isActive())
            timer_.start();
    }

    // Works out the states of the lines from the first one whose state may
    // be stale, until the time of this turn of the event loop is up (shared
    // with the other work done in slices); then lets other work run.
    void slice() {
        const TurnSlice turn;
        QTextBlock block = document_->findBlockByNumber(stateFrom_);
        int done = 0;
        for (; block.isValid(); block = block.next()) {
            read(block, false);
            if (++done % 256 == 0 && turn.timeIsUp())
                break;
        }
        stateFrom_ = block.isValid() ? block.blockNumber() + 1 : document_->blockCount();
        if (block.isValid())
            timer_.start();
        else if (std::exchange(commentToFind_, false))
            markUnclosedComment(unclosedCommentStart());
    }

    bool holdsUnclosedComment(const QTextBlock& block) const {
        const QTextCursor& marked = owner_->unclosedComment_;
        return !marked.isNull() && block.contains(marked.position());
    }

    // Where the comment that runs to the end of the text begins, -1 if
    // none does; every line's state is known.
    int unclosedCommentStart() const {
        const QTextBlock last = document_->lastBlock();
        if (openPart(endOf(last)) != InComment)
            return -1;
        return openCommentStart(last, [this](const QTextBlock& line) { return endOf(line); });
    }

    // Moves the mark of the unclosed comment; the lines it leaves and
    // reaches get their colours anew when they are painted next.
    void markUnclosedComment(int position) {
        QTextCursor& marked = owner_->unclosedComment_;
        if (position == (marked.isNull() ? -1 : marked.position()))
            return;
        const QTextBlock left = marked.isNull() ? QTextBlock() : marked.block();
        marked = QTextCursor();
        if (position >= 0) {
            marked = QTextCursor(document_);
            marked.setPosition(position);
        }
        for (QTextBlock line : {left, marked.isNull() ? QTextBlock() : marked.block()})
            if (line.isValid() && line.userState() >= 0)
                line.setUserState(line.userState() & ~kColouredBit);
        if (QAbstractTextDocumentLayout* layout = document_->documentLayout())
            emit layout->update();
    }

    HtmlHighlighter* owner_;
    QPointer<QTextDocument> document_;
    QTimer timer_;
    int generation_ = 0;
    int stateFrom_ = 0;
    // Whether the unclosed comment is to be found again at the end of the pass.
    bool commentToFind_ = true;
};

HtmlHighlighter::HtmlHighlighter(QObject* parent) : QSyntaxHighlighter(parent) {}

HtmlHighlighter::~HtmlHighlighter() = default;

void HtmlHighlighter::setLargeText(QTextDocument* text, bool large) {
    if (large == isLargeText())
        return;
    if (large) {
        // Leaving the document clears its colours while it is still small.
        setDocument(nullptr);
        large_ = std::make_unique<Slices>(this, text);
    } else {
        large_.reset();
        setDocument(text);
    }
}

void HtmlHighlighter::colourLines(int first, int last) {
    if (large_)
        large_->colourLines(first, last);
}

QColor HtmlHighlighter::matchingTagBackground() {
    // Keeps every foreground of the palette readable, at least 4.5:1.
    return QColor("#CDEFCB");
}

QTextCharFormat HtmlHighlighter::format(HtmlPart part) {
    QTextCharFormat format;
    for (const Colouring& colouring : kColourings) {
        if (colouring.part != part)
            continue;
        if (colouring.foreground)
            format.setForeground(QColor(colouring.foreground));
        if (colouring.background)
            format.setBackground(QColor(colouring.background));
        if (colouring.italic)
            format.setFontItalic(true);
    }
    return format;
}

// The formats made once, for every piece of every line.
const QTextCharFormat& HtmlHighlighter::madeFormat(HtmlPart part) {
    static const auto formats = [] {
        std::array<QTextCharFormat, static_cast<size_t>(HtmlPart::Error) + 1> made;
        for (size_t i = 0; i < made.size(); ++i)
            made[i] = format(static_cast<HtmlPart>(i));
        return made;
    }();
    return formats[static_cast<size_t>(part)];
}

void HtmlHighlighter::highlightBlock(const QString& text) {
    if (shown_)
        highlightMarkup(text);
    drawOverlay();
}

void HtmlHighlighter::highlightMarkup(const QString& text) {
    LineLexer lexer(
        text, previousBlockState(),
        [](void* self, int start, int length, HtmlPart part) {
            static_cast<HtmlHighlighter*>(self)->setFormat(start, length, madeFormat(part));
        },
        this);
    const int state = lexer.run();
    setCurrentBlockState(state);

    const int opener = lexer.openComment();
    const QTextBlock block = currentBlock();
    if (opener >= 0 && !unclosedComment_.isNull() && block.contains(unclosedComment_.position()))
        setFormat(opener, 4, madeFormat(HtmlPart::Error));
    if (!block.next().isValid())
        findUnclosedComment(state, opener);
}

// At the last line: which comment, if any, runs to the end of the document.
// The lines whose mark changes are shown again once this pass is over.
void HtmlHighlighter::findUnclosedComment(int endState, int openerInBlock) {
    const QTextBlock last = currentBlock();
    int position = -1;
    if (openPart(endState) == InComment)
        position = openerInBlock >= 0
                       ? last.position() + openerInBlock
                       : openCommentStart(last.previous(),
                                          [](const QTextBlock& line) { return line.userState(); });
    const QTextCursor marked = unclosedComment_;
    if (position == (marked.isNull() ? -1 : marked.position()))
        return;
    unclosedComment_ = QTextCursor();
    if (position >= 0) {
        unclosedComment_ = QTextCursor(document());
        unclosedComment_.setPosition(position);
    }
    if (openerInBlock >= 0 && position >= 0)
        setFormat(openerInBlock, 4, madeFormat(HtmlPart::Error));
    QList<QTextCursor> again;
    if (!marked.isNull())
        again.append(marked);
    if (position >= 0 && openerInBlock < 0)
        again.append(unclosedComment_);
    if (!again.isEmpty())
        QMetaObject::invokeMethod(
            this, [this, again] { showAgain(again); }, Qt::QueuedConnection);
}

void HtmlHighlighter::setOverlay(QObject* owner, Overlay overlay) {
    overlayOwner_ = owner;
    overlay_ = std::move(overlay);
}

void HtmlHighlighter::drawOverlay() {
    if (!overlayOwner_ || !overlay_)
        return;
    for (const QTextLayout::FormatRange& range : overlay_(currentBlock()))
        for (int i = range.start; i < range.start + range.length; ++i) {
            QTextCharFormat merged = QSyntaxHighlighter::format(i);
            merged.merge(range.format);
            setFormat(i, 1, merged);
        }
}

void HtmlHighlighter::redraw(const QTextBlock& line) {
    if (large_) {
        large_->recolour(line);
        return;
    }
    restyle([this, &line] {
        if (line.isValid() && line.document() == document())
            rehighlightBlock(line);
    });
}

void HtmlHighlighter::showAgain(const QList<QTextCursor>& places) {
    restyle([this, &places] {
        for (const QTextCursor& place : places)
            if (document() && place.document() == document())
                rehighlightBlock(place.block());
    });
}

void HtmlHighlighter::setShown(bool shown) {
    shown_ = shown;
    unclosedComment_ = QTextCursor();
    if (large_) {
        large_->restart();
        return;
    }
    restyle([this] { rehighlight(); });
}

// Changing only how the text looks tells nobody that the text changed.
void HtmlHighlighter::restyle(const std::function<void()>& change) {
    const QSignalBlocker quiet(document());
    change();
}
