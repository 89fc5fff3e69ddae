#pragma once
// Syntax highlighting of HTML in a document's text control: tag names,
// attribute names and values, character entities, comments, the contents of
// SCRIPT and STYLE, and the faults a lexer can see (a stray "<", a comment
// that is never closed). Only the display changes: the text, the caret, the
// selection and the undo history stay as they are.

#include <QPointer>
#include <QSyntaxHighlighter>
#include <QTextCursor>
#include <QTextLayout>
#include <functional>
#include <memory>

// The kinds of text the highlighter tells apart.
enum class HtmlPart { Text, Tag, AttributeName, AttributeValue, Entity, Comment, Embedded, Error };

class HtmlHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit HtmlHighlighter(QObject* parent = nullptr);

    // How a kind of text is shown; Text has no format of its own.
    static QTextCharFormat format(HtmlPart part);
    // The background that marks a tag and its partner around the caret.
    static QColor matchingTagBackground();
    // The kinds that have a format of their own.
    static constexpr HtmlPart kShownParts[] = {
        HtmlPart::Tag,     HtmlPart::AttributeName, HtmlPart::AttributeValue, HtmlPart::Entity,
        HtmlPart::Comment, HtmlPart::Embedded,      HtmlPart::Error};

    // Switches the highlighting of the whole text on or off at once.
    void setShown(bool shown);
    bool isShown() const { return shown_; }

    // Something drawn over the colours of a line, shown or not, such as the
    // underline of misspelled words: the ranges of the line (positions in
    // the line) and what each adds to the format there. It is asked while
    // its owner lives.
    using Overlay = std::function<QList<QTextLayout::FormatRange>(const QTextBlock& line)>;
    void setOverlay(QObject* owner, Overlay overlay);
    // Draws the line again, for the overlay's sake.
    void redraw(const QTextBlock& line);

    // A text this long or longer is coloured in slices (setLargeText).
    static constexpr qsizetype kLargeText = 256 * 1024;
    // Large: the highlighter leaves the document's whole passes and colours
    // the lines itself, those off screen a slice at a time between other
    // work, those on screen when colourLines() is asked before painting.
    // Set it before a large text comes into the document. Either way the
    // colours are the same.
    void setLargeText(QTextDocument* document, bool large);
    bool isLargeText() const { return large_ != nullptr; }
    // Colours the lines from first to last now (block numbers), working out
    // the lexer's state before them first.
    void colourLines(int first, int last);

protected:
    void highlightBlock(const QString& text) override;

private:
    class Slices;
    friend class Slices;
    static const QTextCharFormat& madeFormat(HtmlPart part);
    void highlightMarkup(const QString& text);
    void findUnclosedComment(int endState, int openerInBlock);
    void showAgain(const QList<QTextCursor>& places);
    void restyle(const std::function<void()>& change);
    void drawOverlay();

    bool shown_ = true;
    QPointer<QObject> overlayOwner_;
    Overlay overlay_;
    // Where the comment that runs to the end of the document begins; null
    // while every comment is closed. A cursor, so that it moves with edits.
    QTextCursor unclosedComment_;
    std::unique_ptr<Slices> large_;

public:
    ~HtmlHighlighter() override;
};
