#include "typing_aids.h"

#include "closing_tag.h"
#include "html_highlighter.h"
#include "matching_tags.h"
#include "memo_edit.h"
#include "settings.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

namespace {

// What follows "</" for the text before the "<" just typed at the caret.
QString completionAtCaret(const MemoEdit& memo, OpenElementCache& openElements) {
    const QTextDocument* document = memo.document();
    const auto between = [document](qsizetype from, qsizetype to) {
        QTextCursor part(const_cast<QTextDocument*>(document));
        part.setPosition(int(from));
        part.setPosition(int(to), QTextCursor::KeepAnchor);
        return part.selectedText();
    };
    const QString name = openElements.innermostOpenElement(memo.textCursor().position() - 1, between);
    return name.isEmpty() ? QString() : name + '>';
}

// Marks the selections this control adds, so that those of others stay.
constexpr int kMatchingTagProperty = QTextFormat::UserProperty + 25;
// How far from the caret the partner of a tag is looked for in a document
// more than twice as long; the whole of a shorter one is searched.
constexpr int kPartnerWindow = 64 * 1024;

bool isPlainKey(const QKeyEvent& event) {
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The blanks and tabs that start the caret's line, up to the caret.
QString indentationAtCaret(const MemoEdit& memo) {
    const QTextCursor cursor = memo.textCursor();
    const QTextBlock block = memo.document()->findBlock(cursor.selectionStart());
    const QString line = block.text().left(cursor.selectionStart() - block.position());
    qsizetype length = 0;
    while (length < line.size() && (line[length] == ' ' || line[length] == '\t'))
        ++length;
    return line.left(length);
}

class TypingAids : public QObject {
public:
    TypingAids(MemoEdit* memo, const Settings& settings)
        : QObject(memo), memo_(memo), settings_(settings) {
        memo->installEventFilter(this);
        // The marks follow once the edit or move is over, not within it.
        marking_.setSingleShot(true);
        marking_.setInterval(0);
        connect(&marking_, &QTimer::timeout, this, &TypingAids::markMatchingTags);
        const auto later = [this] { marking_.start(); };
        connect(memo, &QPlainTextEdit::cursorPositionChanged, this, later);
        connect(memo, &QPlainTextEdit::textChanged, this, later);
        connect(memo->document(), &QTextDocument::contentsChange, this,
                [this](int position, int, int) { openElements_.edited(position); });
    }

    QString completion() { return completionAtCaret(*memo_, openElements_); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != memo_ || event->type() != QEvent::KeyPress || memo_->isReadOnly())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isPlainKey(*key))
            return false;
        if (key->text() == "/" && settings_.isOn(Switch::CloseTags))
            return completeEndTag();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            settings_.isOn(Switch::AutoIndent))
            return keepIndentation();
        return false;
    }

private:
    // After "<": the "/" typed, then the rest of the end tag as an undo step
    // of its own, so that one undo leaves "</".
    bool completeEndTag() {
        const QTextCursor cursor = memo_->textCursor();
        if (cursor.hasSelection() || cursor.position() == 0 ||
            memo_->document()->characterAt(cursor.position() - 1) != '<')
            return false;
        const QString completion = this->completion();
        if (completion.isEmpty())
            return false;
        if (memo_->insertInPlaceOfSelection("/"))
            memo_->insertInPlaceOfSelection(completion);
        return true;
    }

    bool keepIndentation() {
        const QString indentation = indentationAtCaret(*memo_);
        if (indentation.isEmpty())
            return false;
        memo_->insertInPlaceOfSelection("\n" + indentation);
        return true;
    }

    void markMatchingTags() {
        QList<QTextEdit::ExtraSelection> selections;
        for (const QTextEdit::ExtraSelection& other : memo_->extraSelections())
            if (!other.format.hasProperty(kMatchingTagProperty))
                selections.append(other);
        const qsizetype others = selections.size();
        const QTextCursor caret = memo_->textCursor();
        if (!caret.hasSelection() && mayBeInTagName(caret)) {
            // A large document is searched for the partner only around the
            // caret, so moving the caret stays as quick as in a small one.
            const QTextDocument* document = memo_->document();
            const int last = document->characterCount() - 1;
            const bool large = last > 2 * kPartnerWindow;
            const int from = large ? std::max(0, caret.position() - kPartnerWindow) : 0;
            const int to = large ? std::min(last, caret.position() + kPartnerWindow) : last;
            QTextCursor window(memo_->document());
            window.setPosition(from);
            window.setPosition(to, QTextCursor::KeepAnchor);
            const QString text = large ? window.selectedText() : document->toRawText();
            if (const std::optional<TagPair> pair = matchingTags(text, caret.position() - from)) {
                for (TagRange range : {pair->atCaret, pair->partner}) {
                    range.start += from;
                    selections.append(markOf(range));
                }
            }
        }
        if (selections.size() != others || marked_) {
            marked_ = selections.size() != others;
            memo_->setExtraSelections(selections);
        }
    }

    // Whether the caret can stand in a tag's name: after "<" or "</" and
    // letters, digits or the like in its own line; else no pair is looked for.
    static bool mayBeInTagName(const QTextCursor& caret) {
        const QString line = caret.block().text();
        qsizetype i = caret.positionInBlock();
        while (i > 0 && (line[i - 1].isLetterOrNumber() || line[i - 1] == '-' ||
                         line[i - 1] == '_' || line[i - 1] == ':' || line[i - 1] == '.'))
            --i;
        if (i > 0 && line[i - 1] == '/')
            --i;
        return i > 0 && line[i - 1] == '<';
    }

    QTextEdit::ExtraSelection markOf(const TagRange& range) const {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(memo_->document());
        mark.cursor.setPosition(static_cast<int>(range.start));
        mark.cursor.setPosition(static_cast<int>(range.start + range.length),
                                QTextCursor::KeepAnchor);
        mark.format.setBackground(HtmlHighlighter::matchingTagBackground());
        mark.format.setProperty(kMatchingTagProperty, true);
        return mark;
    }

    MemoEdit* memo_;
    const Settings& settings_;
    OpenElementCache openElements_;
    QTimer marking_;
    bool marked_ = false;
};

} // namespace

QString endTagCompletion(const MemoEdit& memo) {
    for (QObject* child : memo.children())
        if (auto* aids = dynamic_cast<TypingAids*>(child))
            return aids->completion();
    OpenElementCache once;
    return completionAtCaret(memo, once);
}

void addTypingAids(MemoEdit* memo, const Settings& settings) {
    new TypingAids(memo, settings);
}
