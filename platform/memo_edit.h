#pragma once
// The multi-line text control of a document: a plain-text control that
// behaves as the Windows edit control the editor was made for. Everything it
// hands out (the whole text, the selected text, positions) counts line ends as
// CR LF; it holds at most maxBytes() bytes as its document would save them
// (in code page 1252 with CR LF unless told otherwise; MaxBytes unless large
// documents are allowed), and an edit that would pass that limit is refused
// whole, with a beep. Tab types a tab, undo
// and redo work, and the selection is hidden while the control has no focus.

#include <QPlainTextEdit>
#include <functional>
#include <optional>

class MemoLayout;

class MemoEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype MaxBytes = 32758;
    // The limit while large documents are allowed: 256 MiB.
    static constexpr qsizetype LargeMaxBytes = qsizetype(256) * 1024 * 1024;

    explicit MemoEdit(QWidget* parent = nullptr);

    // The whole text with CR LF line ends.
    QString text() const;
    // The first `length` characters of text(), read without the rest.
    QString leadingText(qsizetype length) const;
    // Replaces the whole text; lone CR and LF become line ends. Returns false
    // and leaves the text as it was when the new text does not fit.
    bool setText(const QString& text);

    // The selected text with CR LF line ends; empty without a selection.
    QString selText() const;
    // Start and length of the selection, counting each line end as two
    // characters, as in text().
    qsizetype selStart() const;
    qsizetype selLength() const;
    void setSel(qsizetype start, qsizetype length);

    // How many bytes a piece of text with CR LF line ends takes in the file
    // (without a byte-order mark): the limit counts in them.
    using ByteCounter = std::function<qsizetype(const QString& crLfText)>;
    void setByteCounter(ByteCounter counter);
    // The counter now counts otherwise (another encoding, other line ends).
    void countBytesAfresh();
    qsizetype bytesOf(const QString& crLfText) const { return byteCounter_(crLfText); }

    // The most bytes the control holds: MaxBytes, or LargeMaxBytes.
    qsizetype maxBytes() const { return maxBytes_; }
    void allowLargeDocuments(bool allowed) { maxBytes_ = allowed ? LargeMaxBytes : MaxBytes; }
    bool allowsLargeDocuments() const { return maxBytes_ > MaxBytes; }

    // Whether a text of so many characters (UTF-16 units, line ends as one)
    // fits within maxBytes() whatever they are, so that it need not be
    // counted.
    bool surelyFits(qsizetype characters) const;

    // Size of the text in bytes as it would be saved (without a mark).
    qsizetype byteLength() const;
    // Whether replacing the selection by this text keeps within maxBytes().
    bool fitsInPlaceOfSelection(const QString& text) const;

    // Puts the text in place of the selection exactly as pasting it would:
    // refused whole (with a beep) when it would pass maxBytes(), the caret
    // behind it, one undo step. The clipboard is not touched.
    bool insertInPlaceOfSelection(const QString& text);

    // A stretch of the text (start and length counted as in text()) and the
    // text that takes its place.
    struct Replacement {
        qsizetype start = 0;
        qsizetype length = 0;
        QString text;
    };
    // Puts each text in place of its stretch (in order, apart from each
    // other) as one undo step, refused whole (with a beep) when the result
    // would pass maxBytes(). The caret stands behind the last text; undo
    // puts it behind the last stretch, as for the replacement of the whole
    // stretch from the first to the last.
    bool replaceStretches(const QList<Replacement>& replacements);
    // Whether replaceStretches() keeps within maxBytes().
    bool fitsInPlaceOfStretches(const QList<Replacement>& replacements) const;

    // Hands the document's text from one position of the document to
    // another (line ends as one character, the control's own) to `read` in
    // pieces of some thousand characters, none splitting a character, until
    // `read` returns false. A stretch of megabytes is read without a copy of
    // the whole text.
    void readPieces(int from, int to, const std::function<bool(QStringView)>& read) const;

    // Every edit between the two calls is one undo step; groups nest.
    void beginEditGroup();
    void endEditGroup();

    void setWordWrap(bool wrap);
    // Selects the whole text without scrolling.
    void selectAllWithoutScrolling();

    // Lone CR, lone LF and CR LF as the control's own line breaks.
    static QString toInternalLineBreaks(QString text);
    // The control's line breaks as CR LF.
    static QString toCrLf(QString text);

signals:
    // An edit of the user's (typing, pasting, an insertion) was refused
    // because the text would pass maxBytes().
    void editRefused();
    // setText() is about to put a text of this many characters in place of
    // the whole text.
    void aboutToSetText(qsizetype length);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void replaceWholeText(const QString& text);
    qsizetype crLfPosition(int position) const;
    int internalPosition(qsizetype crLfPosition) const;
    // The positions of internalPosition for positions in rising order, in
    // one walk through the lines.
    QList<int> internalPositions(const QList<qsizetype>& crLfPositions) const;
    bool refuse();
    // A bound the text's size in bytes cannot pass, known without reading
    // the text: the bound last counted, less the least the changed lines
    // took then, plus the most their characters can take now.
    qsizetype byteLengthBound() const;
    // The same bound with the changed lines counted, which costs what the
    // edits since the last count cost, not the whole text: from then on the
    // bound of the text as it is now.
    qsizetype countedByteLengthBound() const;
    // The least bytes the changed lines took in the text last counted.
    qsizetype leastBytesOfChangedLinesBefore() const;
    // The size in bytes of the whole text, given with CR LF line ends: the
    // exact size known from now on.
    qsizetype countedBytes(const QString& crLfText) const;
    // Widens the changed lines by an edit of the document.
    void countChange(int position, int removed, int added);

    MemoLayout* layout_;
    int editGroupDepth_ = 0;
    int undoItemsAtGroupStart_ = 0;
    ByteCounter byteCounter_;
    qsizetype maxBytes_ = MaxBytes;
    // What is known of the size in bytes: the text last counted took at
    // most knownBytes_ in countedLines_ lines. Since then edits changed at
    // most the whole lines from changed_.from to changed_.to (positions of
    // today's text), which held changed_.before characters then.
    struct ChangedLines {
        int from = 0;
        int to = 0;
        qsizetype before = 0;
    };
    mutable qsizetype knownBytes_ = 0;
    mutable int countedLines_ = 1;
    mutable std::optional<ChangedLines> changed_;
    // The length of the text (line ends as one) after the last edit.
    int textLength_ = 0;
    // The bytes of a line end as saved.
    qsizetype lineEndBytes_ = 2;
};
