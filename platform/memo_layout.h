#pragma once
// The layout of the text control's document: Qt's plain-text layout, line by
// line, except in how it knows the widest line (the width the horizontal
// scroll bar reaches) and drops the lines laid out at another width. Qt's own
// layout remembers the number of the widest line laid out; when that line
// gets narrower it asks every line of the document for its width, and at
// another width it clears every line; both give each line a QTextLayout of
// its own that stays for good: a page of 125 000 lines holds some 40 MB for
// it, and the keystroke walks the whole text. This layout keeps the widths
// of the lines laid out itself, so that both only go to them. What the
// control shows stays the same: the lines, their places, and the widest line
// as Qt finds it.

#include <QPlainTextDocumentLayout>
#include <QTextOption>
#include <utility>
#include <vector>

class MemoLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit MemoLayout(QTextDocument* document);

    // The width of the control's viewport, for lines to wrap at: as with
    // Qt's layout, the lines laid out lose their layouts, and the widest
    // line is taken to be as wide. Qt's layout, given the width, would drop
    // the layout of every line and give each of them one.
    void setTextWidth(qreal width);
    qreal textWidth() const { return textWidth_; }

    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    void layOut(const QTextBlock& block);
    // Qt's layout drops every line's layout for another wrap mode and takes
    // the width for the widest.
    void noticeNewWrapMode() const;
    void rememberWidth(int blockNumber, qreal width);
    // The lines whose numbers moved or whose layouts went with an edit.
    void followEdit(int firstChanged, int lastChangedBefore, int linesAdded);
    // The widest of the lines that are laid out now, as Qt's layout finds
    // it after its widest line got narrower; false when none is.
    bool findWidest();
    QTextBlock nextRemembered(const QTextBlock& before, int& previous, int number) const;
    void sizeChanged();

    // Line number and width of every line laid out (and not edited since),
    // by number; a line may have lost its layout since without an edit
    // (Qt's layout drops them all for another wrap mode), which
    // findWidest() notices.
    std::vector<std::pair<int, qreal>> widths_;
    mutable qreal widest_ = 0;
    mutable int widestLine_ = 0;
    qreal textWidth_ = 0;
    mutable QTextOption::WrapMode knownWrap_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
    int blockCount_ = 1;
    bool emitting_ = false;
    bool sizeChangedAgain_ = false;
};
