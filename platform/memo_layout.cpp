/*
 * Lays out a line when its rectangle is first asked for and keeps a list of line numbers and
 * widths, sorted by number, from which the widest line is found. blockBoundingRect() leads to
 * layOut(), which stores the line's width and row count and reports a changed size through
 * sizeChanged(). An edit within one line lays that line out again; a larger one has followEdit()
 * renumber the list before Qt's layout takes over. The list must keep step with the document's
 * line numbers, because setTextWidth() and findWidest() reach lines only through it.
 */
#include "memo_layout.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The width of the block's widest line as laid out, with the margins.
qreal laidOutWidth(const QTextLayout& layout, qreal margin) {
    qreal width = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        width = std::max(width, layout.lineAt(i).naturalTextWidth() + 2 * margin);
    return width;
}

bool byLineNumber(const std::pair<int, qreal>& entry, int number) {
    return entry.first < number;
}

} // namespace

MemoLayout::MemoLayout(QTextDocument* document) : QPlainTextDocumentLayout(document) {}

void MemoLayout::setTextWidth(qreal width) {
    textWidth_ = width;
    widest_ = width;
    QTextBlock block;
    // No line has number -1, so starting at -2 makes the first lookup go by number instead of
    // asking the still invalid block for its successor.
    int previous = -2;
    for (const auto& entry : widths_) {
        block = nextRemembered(block, previous, entry.first);
        if (block.isValid()) {
            block.clearLayout();
            // Without a layout a visible line counts as one row until layOut() finds the real
            // number; a hidden one counts as none.
            block.setLineCount(block.isVisible() ? 1 : 0);
        }
    }
    widths_.clear();
    emit update();
}

void MemoLayout::noticeNewWrapMode() const {
    const auto wrap = document()->defaultTextOption().wrapMode();
    if (wrap == knownWrap_)
        return;
    knownWrap_ = wrap;
    widest_ = textWidth_;
}

QSizeF MemoLayout::documentSize() const {
    noticeNewWrapMode();
    return QSizeF(widest_, document()->lineCount());
}

QRectF MemoLayout::frameBoundingRect(QTextFrame*) const {
    noticeNewWrapMode();
    return QRectF(0, 0, std::max(textWidth_, widest_), qreal(INT_MAX));
}

QRectF MemoLayout::blockBoundingRect(const QTextBlock& block) const {
    // Laying the line out first means the base class finds rows present and does not make a layout
    // that widths_ would know nothing of.
    if (block.isValid() && block.layout()->lineCount() == 0)
        const_cast<MemoLayout*>(this)->layOut(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void MemoLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    QTextDocument* doc = document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    const int blockCount = doc->blockCount();
    if (first == last && blockCount == blockCount_) {
        // An edit within one line: it is laid out again at once.
        if (first.isValid() && first.length() > 0) {
            // The height is read before the new layout: if it stays equal, no line below moves and
            // repainting this one is enough.
            const qreal height = blockBoundingRect(first).height();
            layOut(first);
            if (blockBoundingRect(first).height() == height) {
                emit updateBlock(first);
                return;
            }
        }
        emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
        return;
    }
    // Qt's layout drops the layouts of the lines from the first to the last
    // and lays out none; the lines after them move by the lines added.
    const int linesAdded = blockCount - blockCount_;
    const int lastBefore = last.blockNumber() - linesAdded;
    followEdit(first.blockNumber(), lastBefore, linesAdded);
    if (linesAdded != 0) {
        if (widestLine_ > lastBefore)
            widestLine_ += linesAdded;
        // One line left, without a layout.
        if (blockCount == 1)
            widest_ = 0;
    }
    blockCount_ = blockCount;
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

void MemoLayout::followEdit(int firstChanged, int lastChangedBefore, int linesAdded) {
    const auto begin = std::lower_bound(widths_.begin(), widths_.end(), firstChanged, byLineNumber);
    // Searching from begin leaves the range empty when lastChangedBefore lies before firstChanged.
    // Shifting all later entries by the same amount keeps the list sorted.
    const auto end = std::lower_bound(begin, widths_.end(), lastChangedBefore + 1, byLineNumber);
    const auto moved = widths_.erase(begin, end);
    for (auto entry = moved; entry != widths_.end(); ++entry)
        entry->first += linesAdded;
}

// As Qt's layout lays out a line, with the same options, widths and places.
void MemoLayout::layOut(const QTextBlock& block) {
    noticeNewWrapMode();
    QTextDocument* doc = document();
    const qreal margin = doc->documentMargin();
    const QTextOption option = doc->defaultTextOption();
    QTextLayout* layout = block.layout();
    layout->setTextOption(option);
    qreal extraMargin = 0;
    if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators)
        extraMargin = QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    // Without a text width the row is practically unlimited. With a width of 400, a margin of 4
    // and no extra margin, 392 remain.
    const qreal available =
        (textWidth_ > 0 ? textWidth_ : qreal(INT_MAX)) - 2 * margin - extraMargin;
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(available);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout->endLayout();

    const int linesBefore = doc->lineCount();
    // setLineCount() is not const, so it is called on a copy, which refers to the same block of
    // the document.
    QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
    bool changed = doc->lineCount() != linesBefore;
    const int number = block.blockNumber();
    const qreal width = laidOutWidth(*layout, margin);
    rememberWidth(number, width);
    if (width > widest_) {
        widest_ = width;
        widestLine_ = number;
        changed = true;
    } else if (number == widestLine_ && width < widest_) {
        // findWidest() stands first so that it runs even when changed is already true; otherwise
        // widest_ would keep the old width.
        changed = findWidest() || changed;
    }
    if (changed)
        sizeChanged();
}

void MemoLayout::rememberWidth(int blockNumber, qreal width) {
    // Inserting at the lower bound keeps the list sorted with one entry per line, as the binary
    // searches need.
    const auto entry = std::lower_bound(widths_.begin(), widths_.end(), blockNumber, byLineNumber);
    if (entry != widths_.end() && entry->first == blockNumber)
        entry->second = width;
    else
        widths_.insert(entry, {blockNumber, width});
}

// The lines remembered are mostly neighbours: the next one is found from the
// one before.
QTextBlock MemoLayout::nextRemembered(const QTextBlock& before, int& previous, int number) const {
    const QTextBlock block =
        number == previous + 1 ? before.next() : document()->findBlockByNumber(number);
    previous = number;
    return block;
}

bool MemoLayout::findWidest() {
    const qreal margin = document()->documentMargin();
    widest_ = 0;
    bool found = false;
    QTextBlock block;
    int previous = -2;
    std::vector<std::pair<int, qreal>> kept;
    kept.reserve(widths_.size());
    for (const auto& [number, ignored] : widths_) {
        block = nextRemembered(block, previous, number);
        // Entries whose line is gone or has lost its layout are left out of the new list.
        if (!block.isValid() || block.layout()->lineCount() == 0)
            continue;
        const qreal width = laidOutWidth(*block.layout(), margin);
        kept.emplace_back(number, width);
        // On equal widths the first line stays the widest: 80, 120, 120 picks the second entry.
        if (width > widest_) {
            widest_ = width;
            widestLine_ = number;
            found = true;
        }
    }
    widths_ = std::move(kept);
    return found;
}

// While the control answers the change (its scroll bars ask for the size of
// lines, and laying them out may find a wider one), a further change is told
// once it is done.
void MemoLayout::sizeChanged() {
    if (emitting_) {
        sizeChangedAgain_ = true;
        return;
    }
    emitting_ = true;
    do {
        // Cleared before the signal, so that a call arriving during it leads to another round;
        // several such calls share one round, which reports the size as it is by then.
        sizeChangedAgain_ = false;
        emit documentSizeChanged(documentSize());
    } while (sizeChangedAgain_);
    emitting_ = false;
}
