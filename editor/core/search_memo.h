#pragma once
// The text search of the find and replace commands, over a text and its
// selection, with no window involved. Positions and lengths count line ends
// as CR LF, as a document's text control hands them out.

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

struct SearchOptions {
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;
};

// A selection: its start and its length (0 when only the caret is set).
struct TextSelection {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const TextSelection&) const = default;
};

// The upper case of a character by the ANSI mapping of code page 1252:
// a-z, the accented letters and umlauts, š, œ, ž and ÿ; ß, µ and every
// character the code page cannot hold stay as they are.
QChar ansiUpper(QChar c);
// Whether two texts are equal after ansiUpper.
bool sameTextIgnoringCase(QStringView a, QStringView b);
// Every character except 0-9, A-Z and a-z ends a word.
bool isWordDelimiter(QChar c);

// Told now and then, after each kSearchSlice characters, during a search
// through a long text: how many characters it has looked at and how many it
// looks at in all. A text shorter than one slice is never told.
using SearchProgress = std::function<void(qsizetype looked, qsizetype toLook)>;
inline constexpr qsizetype kSearchSlice = 256 * 1024;

// Looks for pattern from the selection on: downward the first occurrence
// that starts at or behind the selection's end, upward the last one that
// ends at or before the selection's start. A found occurrence becomes the
// selection; otherwise the selection stays as it was.
bool SearchMemo(QStringView text, TextSelection& selection, QStringView pattern,
                const SearchOptions& options, const SearchProgress& progress = {});

// One contiguous edit of a text: the removed characters at start are
// replaced by inserted.
struct TextEdit {
    qsizetype start = 0;
    qsizetype removed = 0;
    QString inserted;
    // Where the caret stands afterwards, in the edited text.
    qsizetype caret = 0;
    // How many occurrences were replaced.
    qsizetype replacements = 0;
    // Where each replaced occurrence starts in the text, in order.
    QList<qsizetype> occurrences;
};

// Replace-all as one edit: a selection equal to pattern (compared without
// regard to case) is replaced first, then every occurrence found downward
// from the caret, each search starting behind the text just inserted.
// The search runs downward whatever options.down says. Nothing when
// nothing is replaced.
std::optional<TextEdit> replaceAll(QStringView text, TextSelection selection, QStringView pattern,
                                   QStringView replacement, const SearchOptions& options,
                                   const SearchProgress& progress = {});

// The edit of a replace-all of pattern by replacement in text, cut into
// edits within lines: one for each line with occurrences, from the start of
// its first to the end of its last, in order, each counted in the text as
// given and its caret as if it were made alone. The whole edit alone when
// the pattern or the replacement holds a line end. A text control undoes
// the edits of a few stretches of lines quicker than one edit of every line
// from the first occurrence to the last.
QList<TextEdit> editsWithinLines(QStringView text, const TextEdit& edit, QStringView pattern,
                                 QStringView replacement);
