#pragma once
// The layout of the text control's document: Qt's plain-text layout, line by
// line, except in how it knows the widest line (the width the horizontal
// scroll bar reaches). Qt's own layout remembers the number of the widest
// line laid out; when that line gets narrower it asks every line of the
// document for its width, which gives each of them a QTextLayout of its own
// that stays for good: a page of 200 000 lines would hold some 60 MB for it,
// and the keystroke would walk the whole text. This layout keeps the widths
// of the lines laid out itself, so that the same question only goes to
// them. What the control shows stays the same: the lines, their places, and
// the widest line as Qt finds it.

#include <QPlainTextDocumentLayout>
#include <QTextOption>
#include <utility>
#include <vector>

class MemoLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit MemoLayout(QTextDocument* document);

    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layOut(const QTextBlock& block);
    // The width Qt's layout was last given (that of the control's viewport).
    qreal textWidth() const;
    void noticeNewTextWidth() const;
    void rememberWidth(int blockNumber, qreal width);
    // The lines whose numbers moved or whose layouts went with an edit.
    void followEdit(int firstChanged, int lastChangedBefore, int linesAdded);
    // The widest of the lines that are laid out now, as Qt's layout finds
    // it after its widest line got narrower; false when none is.
    bool findWidest();
    void sizeChanged();

    // Line number and width of every line laid out (and not edited since),
    // by number; a line may have lost its layout since without an edit
    // (when the viewport got another width), which findWidest() notices.
    std::vector<std::pair<int, qreal>> widths_;
    mutable qreal widest_ = 0;
    mutable int widestLine_ = 0;
    mutable qreal knownTextWidth_ = 0;
    mutable QTextOption::WrapMode knownWrap_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
    int blockCount_ = 1;
    bool emitting_ = false;
    bool sizeChangedAgain_ = false;
};
