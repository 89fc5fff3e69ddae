#include "memo_edit.h"

#include "block_scan.h"
#include "codepage.h"
#include "memo_layout.h"

#include <QAbstractUndoItem>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <malloc.h>

namespace {

bool isTypedText(const QString& text) {
    if (text.isEmpty())
        return false;
    // By characters, not UTF-16 units: the two halves of a character from
    // outside the basic plane are no printable characters on their own.
    for (char32_t c : text.toUcs4())
        if (!QChar::isPrint(c) && c != '\t')
            return false;
    return true;
}

// The most bytes one character of the text takes in a file: a character the
// file's encoding lacks is written as a numeric reference such as
// "&#1114111;", and a line end is CR LF.
constexpr qsizetype kMostBytesPerCharacter = 10;

// The last item of every edit group: it does nothing itself, but typing that
// follows can no longer be merged into the group, so each insertion stays an
// undo step of its own.
class EndOfUndoStep : public QAbstractUndoItem {
public:
    void undo() override {}
    void redo() override {}
};

// An edit of this many characters or more (opening a large page, a
// replace-all in it, its undo) makes copies of megabytes on its way.
constexpr int kLargeChange = 256 * 1024;
// How long after the last large edit its freed memory is handed back.
constexpr std::chrono::milliseconds kHandBackAfter{1000};

// How many characters readPieces() hands out at a time: a piece stays in
// the processor's cache.
constexpr int kPieceLength = 16 * 1024;

// How much of a text readPieces() hands out as one piece: kPieceLength
// characters, one more when they end in the first half of a character.
qsizetype pieceLength(QStringView text) {
    if (text.size() <= kPieceLength)
        return text.size();
    return kPieceLength + (text[kPieceLength - 1].isHighSurrogate() ? 1 : 0);
}

void readPiecesOf(QStringView text, const std::function<bool(QStringView)>& read) {
    while (!text.isEmpty()) {
        const qsizetype length = pieceLength(text);
        if (!read(text.left(length)))
            return;
        text = text.mid(length);
    }
}

} // namespace

MemoEdit::MemoEdit(QWidget* parent)
    : QPlainTextEdit(parent), layout_(new MemoLayout(document())),
      byteCounter_(&cp1252::encodedLength) {
    // Lines are laid out as by Qt's own layout, but a large text does not
    // get a layout for every line when the widest gets narrower or the
    // viewport another width.
    layout_->setPaintDevice(viewport());
    document()->setDocumentLayout(layout_);
    setTabChangesFocus(false);
    // Without the focus the selection is painted with no brush at all, so
    // the text keeps its own colours (the markup's, when highlighted).
    QPalette hidden = palette();
    hidden.setBrush(QPalette::Inactive, QPalette::Highlight, QBrush());
    hidden.setBrush(QPalette::Inactive, QPalette::HighlightedText, QBrush());
    setPalette(hidden);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int removed, int added) {
        countChange(position, removed, added);
        if (removed >= kLargeChange || added >= kLargeChange)
            handBackFreedMemory();
    });
    freedMemory_.setSingleShot(true);
    freedMemory_.setInterval(kHandBackAfter);
    connect(&freedMemory_, &QTimer::timeout, this, [] {
        // Trimming a heap of megabytes takes tens of milliseconds: on a
        // thread of its own, so that the window does not wait for it.
        QThreadPool::globalInstance()->start([] { malloc_trim(0); });
    });
}

// The copies of a large edit are freed once it is done, but the memory
// allocator keeps most of their pages for itself, where they count as the
// program's: when no large edit followed for a moment, the free pages go
// back to the system. Not at once: the next command on the large text (a
// save, a snapshot, a replace-all) would first have to fault in fresh pages
// for its own copies.
void MemoEdit::handBackFreedMemory() {
    freedMemory_.start();
}

void MemoEdit::countChange(int position, int removed, int added) {
    // Qt counts a line end behind the last line, which the text does not
    // have, and does not always tell it among the changed characters: the
    // text behind the edit is taken as the shorter of the two it could be.
    const int length = document()->characterCount() - 1;
    const int lengthBefore = std::exchange(textLength_, length);
    const int behind = std::min(lengthBefore - std::min(position + removed, lengthBefore),
                                length - std::min(position + added, length));
    int from = std::min({position, lengthBefore - behind, length - behind});
    int toBefore = lengthBefore - behind;
    qsizetype before = toBefore - from;
    if (changed_) {
        from = std::min(from, changed_->from);
        toBefore = std::max(toBefore, changed_->to);
        // What lies between the lines changed before and this edit is as
        // counted.
        before = changed_->before + (toBefore - from) - (changed_->to - changed_->from);
    }
    const int to = toBefore + length - lengthBefore;
    const QTextBlock first = document()->findBlock(from);
    const QTextBlock last = document()->findBlock(to);
    const int lineStart = first.position();
    const int lineEnd = last.position() + last.length() - 1;
    changed_ = ChangedLines{lineStart, lineEnd, before + (from - lineStart) + (lineEnd - to)};
}

qsizetype MemoEdit::leastBytesOfChangedLinesBefore() const {
    // The lines outside the changed ones are as counted, so are their line
    // ends; every other character took a byte at least.
    const int endsNow = document()->findBlock(changed_->to).blockNumber() -
                        document()->findBlock(changed_->from).blockNumber();
    const qsizetype endsBefore = endsNow - (document()->blockCount() - countedLines_);
    return changed_->before + endsBefore * (lineEndBytes_ - 1);
}

bool MemoEdit::surelyFits(qsizetype characters) const {
    return characters * kMostBytesPerCharacter <= maxBytes_;
}

qsizetype MemoEdit::byteLengthBound() const {
    if (!changed_)
        return knownBytes_;
    return knownBytes_ - leastBytesOfChangedLinesBefore() +
           qsizetype(changed_->to - changed_->from) * kMostBytesPerCharacter;
}

// Whole lines are counted, so that the two halves of a character are never
// counted apart.
qsizetype MemoEdit::countedByteLengthBound() const {
    if (!changed_)
        return knownBytes_;
    qsizetype bytes = 0;
    readPieces(changed_->from, changed_->to, [&](QStringView piece) {
        bytes += bytesOf(toCrLf(piece.toString()));
        return true;
    });
    knownBytes_ += bytes - leastBytesOfChangedLinesBefore();
    countedLines_ = document()->blockCount();
    changed_.reset();
    return knownBytes_;
}

// One pass over the text each, so that a text of megabytes costs a copy, not
// a move of its rest at every line.
QString MemoEdit::toInternalLineBreaks(QString text) {
    const auto isChanged = [](QChar c) {
        return c == '\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    // A text that has the control's line breaks already is not copied.
    const qsizetype size = text.size();
    const qsizetype first =
        std::find_if(text.cbegin() + skipBlocksWithout(text.constData(), 0, size, isChanged),
                     text.cend(), isChanged) -
        text.cbegin();
    if (first == size)
        return text;
    QChar* out = text.data();
    qsizetype kept = first;
    for (qsizetype i = first; i < size; ++i) {
        const QChar c = out[i];
        if (c == '\r') {
            if (i + 1 < size && out[i + 1] == '\n')
                ++i;
            out[kept++] = '\n';
        } else if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out[kept++] = '\n';
        } else {
            out[kept++] = c;
        }
    }
    text.truncate(kept);
    return text;
}

QString MemoEdit::toCrLf(QString text) {
    const auto isBreak = [](QChar c) {
        return c == '\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
    };
    const qsizetype breaks = std::count_if(text.cbegin(), text.cend(), isBreak);
    if (breaks == 0)
        return text;
    QString crLf(text.size() + breaks, Qt::Uninitialized);
    QChar* out = crLf.data();
    for (const QChar c : std::as_const(text)) {
        if (isBreak(c)) {
            *out++ = '\r';
            *out++ = '\n';
        } else {
            *out++ = c;
        }
    }
    return crLf;
}

QString MemoEdit::text() const {
    return toCrLf(document()->toRawText());
}

QString MemoEdit::leadingText(qsizetype length) const {
    QString leading;
    for (QTextBlock line = document()->begin(); line.isValid() && leading.size() < length;
         line = line.next()) {
        if (line != document()->begin())
            leading += "\r\n";
        leading += line.text();
    }
    leading.truncate(length);
    return leading;
}

bool MemoEdit::setText(const QString& text) {
    const QString internal = toInternalLineBreaks(text);
    if (!surelyFits(internal.size()) && bytesOf(toCrLf(internal)) > maxBytes_) {
        QApplication::beep();
        return false;
    }
    emit aboutToSetText(internal.size());
    replaceWholeText(internal);
    return true;
}

// As QPlainTextEdit::setPlainText() does, but without its second pass over
// the whole text that gives every character the caret's format: the control
// has no formats but the document's default, and on a text of megabytes the
// pass costs a tenth of the opening. The caret stays at the start while the
// text comes in, so nothing is told of a caret at its end on the way.
void MemoEdit::replaceWholeText(const QString& text) {
    QTextCursor caret(document());
    caret.setKeepPositionOnInsert(true);
    setTextCursor(caret);
    document()->setPlainText(text);
    document()->setModified(false);
    setTextCursor(QTextCursor(document()));
    emit cursorPositionChanged();
}

QString MemoEdit::selText() const {
    return toCrLf(textCursor().selectedText());
}

qsizetype MemoEdit::crLfPosition(int position) const {
    return position + document()->findBlock(position).blockNumber();
}

int MemoEdit::internalPosition(qsizetype crLfPosition) const {
    return internalPositions({crLfPosition}).front();
}

QList<int> MemoEdit::internalPositions(const QList<qsizetype>& crLfPositions) const {
    QList<int> positions;
    positions.reserve(crLfPositions.size());
    qsizetype offset = 0; // where the block starts, counted as in text()
    QTextBlock block = document()->firstBlock();
    for (const qsizetype crLfPosition : crLfPositions) {
        for (;;) {
            const qsizetype lineLength = block.length() - 1;
            if (crLfPosition <= offset + lineLength) {
                positions.append(block.position() + static_cast<int>(crLfPosition - offset));
                break;
            }
            if (crLfPosition < offset + lineLength + 2 || !block.next().isValid()) {
                positions.append(block.position() + static_cast<int>(lineLength));
                break;
            }
            offset += lineLength + 2;
            block = block.next();
        }
    }
    return positions;
}

qsizetype MemoEdit::selStart() const {
    return crLfPosition(textCursor().selectionStart());
}

qsizetype MemoEdit::selLength() const {
    const QTextCursor cursor = textCursor();
    return crLfPosition(cursor.selectionEnd()) - crLfPosition(cursor.selectionStart());
}

void MemoEdit::setSel(qsizetype start, qsizetype length) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(internalPosition(start));
    cursor.setPosition(internalPosition(start + length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void MemoEdit::setByteCounter(ByteCounter counter) {
    byteCounter_ = std::move(counter);
    countBytesAfresh();
}

void MemoEdit::countBytesAfresh() {
    // The size counted the old way says nothing about the new one: as if
    // the whole text were new in an empty one.
    lineEndBytes_ = bytesOf("\r\n");
    knownBytes_ = 0;
    countedLines_ = 1;
    changed_ = ChangedLines{0, document()->characterCount() - 1, 0};
}

qsizetype MemoEdit::byteLength() const {
    return countedBytes(text());
}

qsizetype MemoEdit::countedBytes(const QString& crLfText) const {
    knownBytes_ = bytesOf(crLfText);
    countedLines_ = document()->blockCount();
    changed_.reset();
    return knownBytes_;
}

bool MemoEdit::fitsInPlaceOfSelection(const QString& text) const {
    // Far below the limit neither text need be counted: a keystroke, or a
    // replace-all, in a large document stays as quick as in a small one.
    if (byteLengthBound() + text.size() * kMostBytesPerCharacter <= maxBytes_)
        return true;
    const qsizetype inserted = bytesOf(toCrLf(toInternalLineBreaks(text)));
    if (byteLengthBound() + inserted <= maxBytes_ ||
        countedByteLengthBound() + inserted <= maxBytes_)
        return true;
    const qsizetype removed = bytesOf(selText());
    return byteLength() - removed + inserted <= maxBytes_;
}

void MemoEdit::setWordWrap(bool wrap) {
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void MemoEdit::selectAllWithoutScrolling() {
    const int horizontal = horizontalScrollBar()->value();
    const int vertical = verticalScrollBar()->value();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    horizontalScrollBar()->setValue(horizontal);
    verticalScrollBar()->setValue(vertical);
}

bool MemoEdit::refuse() {
    QApplication::beep();
    emit editRefused();
    return false;
}

bool MemoEdit::insertInPlaceOfSelection(const QString& text) {
    if (!fitsInPlaceOfSelection(text))
        return refuse();
    // Within a group the layout waits for the group's end; the control's own
    // caret moves behind the text by itself and is shown at the end.
    const bool alone = editGroupDepth_ == 0;
    beginEditGroup();
    QTextCursor cursor = textCursor();
    cursor.insertText(toInternalLineBreaks(text));
    endEditGroup();
    if (alone)
        setTextCursor(cursor);
    return true;
}

bool MemoEdit::fitsInPlaceOfStretches(const QList<Replacement>& replacements) const {
    qsizetype inserted = 0;
    for (const Replacement& replacement : replacements)
        inserted += replacement.text.size();
    if (byteLengthBound() + inserted * kMostBytesPerCharacter <= maxBytes_)
        return true;
    qsizetype insertedBytes = 0;
    for (const Replacement& replacement : replacements)
        insertedBytes += bytesOf(toCrLf(toInternalLineBreaks(replacement.text)));
    if (countedByteLengthBound() + insertedBytes <= maxBytes_)
        return true;
    const QString all = text();
    qsizetype bytes = countedBytes(all) + insertedBytes;
    for (const Replacement& replacement : replacements)
        bytes -= bytesOf(all.mid(replacement.start, replacement.length));
    return bytes <= maxBytes_;
}

bool MemoEdit::replaceStretches(const QList<Replacement>& replacements) {
    if (replacements.isEmpty())
        return true;
    if (!fitsInPlaceOfStretches(replacements))
        return refuse();
    QList<qsizetype> bounds;
    bounds.reserve(2 * replacements.size());
    for (const Replacement& replacement : replacements)
        bounds << replacement.start << replacement.start + replacement.length;
    const QList<int> at = internalPositions(bounds);
    // The group opens with the caret behind the last stretch, where undo
    // puts it back.
    QTextCursor caret = textCursor();
    caret.setPosition(at.front());
    caret.setPosition(at.back(), QTextCursor::KeepAnchor);
    setTextCursor(caret);
    const bool alone = editGroupDepth_ == 0;
    beginEditGroup();
    QTextCursor cursor(document());
    // The control's text has one format throughout: it is looked up once,
    // not at every stretch.
    cursor.setPosition(at.front());
    const QTextCharFormat format = cursor.charFormat();
    int moved = 0; // how far the edits so far moved the text behind them
    for (qsizetype i = 0; i < replacements.size(); ++i) {
        const QString text = toInternalLineBreaks(replacements[i].text);
        cursor.setPosition(at[2 * i] + moved);
        cursor.setPosition(at[2 * i + 1] + moved, QTextCursor::KeepAnchor);
        cursor.insertText(text, format);
        moved += static_cast<int>(text.size()) - (at[2 * i + 1] - at[2 * i]);
    }
    endEditGroup();
    if (alone)
        setTextCursor(cursor);
    return true;
}

// A large stretch (a quarter of the text or more, as the undo of a
// replace-all reports) is read from one copy of the whole text: Qt's walk
// to each line or piece of a text of megabytes costs more than the copy.
void MemoEdit::readPieces(int from, int to, const std::function<bool(QStringView)>& read) const {
    to = std::min(to, document()->characterCount() - 1);
    if (qsizetype(to - from) * 4 >= document()->characterCount()) {
        const QString whole = document()->toRawText();
        readPiecesOf(QStringView(whole).mid(from, to - from), read);
        return;
    }
    QTextCursor cursor(document());
    while (from < to) {
        cursor.setPosition(from);
        cursor.setPosition(std::min(from + kPieceLength + 1, to), QTextCursor::KeepAnchor);
        const QString piece = cursor.selectedText();
        const qsizetype length = pieceLength(piece);
        if (!read(QStringView(piece).left(length)))
            return;
        from += length;
    }
}

void MemoEdit::beginEditGroup() {
    if (editGroupDepth_++ > 0)
        return;
    // Undo puts the caret back where the cursor that opens the group
    // stands: the caret, where the edit is made.
    textCursor().beginEditBlock();
    // Opening the block changes the revision by itself; what tells an edit
    // is an undo item added to the history.
    undoItemsAtGroupStart_ = document()->availableUndoSteps();
}

void MemoEdit::endEditGroup() {
    if (editGroupDepth_ == 0 || --editGroupDepth_ > 0)
        return;
    if (document()->availableUndoSteps() != undoItemsAtGroupStart_)
        document()->appendUndoItem(new EndOfUndoStep);
    QTextCursor(document()).endEditBlock();
    ensureCursorVisible();
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // Every kind of Enter makes a plain line end, never a soft line break.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insertInPlaceOfSelection("\n");
        return;
    }
    // Ctrl+Y redoes on every desktop, beside the desktop's own redo key.
    if (event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
        redo();
        return;
    }
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && isTypedText(event->text()) && !fitsInPlaceOfSelection(event->text())) {
        refuse();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::resizeEvent(QResizeEvent* event) {
    // At another width the lines laid out are laid out afresh; Qt's control,
    // told of it, would do that for every line of the text, so it hears of
    // the new height only.
    const int width = viewport()->width();
    if (width != layout_->textWidth())
        layout_->setTextWidth(width);
    QResizeEvent heightOnly(event->size(), QSize(event->size().width(), event->oldSize().height()));
    QPlainTextEdit::resizeEvent(&heightOnly);
}

void MemoEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !fitsInPlaceOfSelection(event->commitString())) {
        refuse();
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MemoEdit::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    insertInPlaceOfSelection(source->text());
}
