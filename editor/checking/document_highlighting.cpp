/*
 * Ties a memo's document to an HtmlHighlighter that follows the Highlight setting. For a large
 * text, a filter on the viewport has the visible lines coloured just before each paint. Whether a
 * text is large is decided anew from the length that aboutToSetText announces.
 */
#include "document_highlighting.h"

#include "html_highlighter.h"
#include "memo_edit.h"
#include "settings.h"

#include <QEvent>
#include <QTextBlock>

namespace {

// Before the window paints a large text, the lines it shows get their
// colours; the rest are coloured in slices meanwhile.
class ScreenColouring : public QObject {
public:
    ScreenColouring(MemoEdit* memo, HtmlHighlighter* highlighter)
        : QObject(highlighter), memo_(memo), highlighter_(highlighter) {
        memo->viewport()->installEventFilter(this);
        connect(memo, &MemoEdit::aboutToSetText, this, [this](qsizetype length) {
            highlighter_->setLargeText(memo_->document(), length >= HtmlHighlighter::kLargeText);
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && highlighter_->isLargeText()) {
            const int top = memo_->cursorForPosition(QPoint(0, 0)).blockNumber();
            // Both ends are block numbers, so a wrapped line counts once. A point below the last
            // line yields the last block.
            const int bottom =
                memo_->cursorForPosition(QPoint(0, memo_->viewport()->height())).blockNumber();
            highlighter_->colourLines(top, bottom);
        }
        // False lets the paint itself go ahead.
        return false;
    }

private:
    MemoEdit* memo_;
    HtmlHighlighter* highlighter_;
};

} // namespace

void highlightDocument(MemoEdit* memo, const Settings& settings) {
    auto* highlighter = new HtmlHighlighter(memo);
    highlighter->setDocument(memo->document());
    highlighter->setShown(settings.isOn(Switch::Highlight));
    new ScreenColouring(memo, highlighter);
    QObject::connect(&settings, &Settings::changed, highlighter, [highlighter, &settings] {
        const bool shown = settings.isOn(Switch::Highlight);
        // Other settings may have changed instead, so the highlighter is switched only when its
        // own state differs.
        if (shown != highlighter->isShown())
            highlighter->setShown(shown);
    });
}
