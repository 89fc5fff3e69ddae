#include "memo_search.h"

#include "memo_edit.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

// Whether a pattern holds a character of a line end (CR, LF or a line or
// paragraph separator): only then can it meet a line end of the text.
bool meetsLineEnds(QStringView pattern) {
    for (const QChar c : pattern)
        if (c == '\r' || c == '\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// The search through the text with CR LF line ends, positions and all.
bool searchWithCrLf(MemoEdit& memo, QStringView pattern, const SearchOptions& options,
                    const SearchProgress& progress) {
    TextSelection selection{memo.selStart(), memo.selLength()};
    if (!SearchMemo(memo.text(), selection, pattern, options, progress))
        return false;
    memo.setSel(selection.start, selection.length);
    return true;
}

} // namespace

// A pattern that meets no line end is found at the same places in the
// control's own text, where a line end is one character, as in the text with
// CR LF: it is searched there, in the control's own positions, so that a
// search through megabytes need not turn every line end of a copy first.
bool SearchMemo(MemoEdit& memo, QStringView pattern, const SearchOptions& options,
                const SearchProgress& progress) {
    if (meetsLineEnds(pattern))
        return searchWithCrLf(memo, pattern, options, progress);
    QTextCursor cursor = memo.textCursor();
    TextSelection selection{cursor.selectionStart(),
                            cursor.selectionEnd() - cursor.selectionStart()};
    if (!SearchMemo(memo.document()->toRawText(), selection, pattern, options, progress))
        return false;
    cursor.setPosition(int(selection.start));
    cursor.setPosition(int(selection.start + selection.length), QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    return true;
}
