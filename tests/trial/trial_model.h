#pragma once
// What the editor's comforts should do to a text, worked out plainly from
// the text alone: the end tag "</" completes, the indentation Enter carries,
// where a line starts, and the hits a folder search lists. The trial checks
// the editor against these after each step.

#include <QList>
#include <QString>
#include <QStringList>

// The end tag (name and ">") that typing "</" completes after the text,
// or nothing: no element open, or the text ends inside a tag, a comment, a
// declaration or a processing instruction.
QString modelEndTag(const QString& before);

// The blanks and tabs that start the line of the position, up to it.
QString modelIndentation(const QString& text, qsizetype position);

// Lines of a text with CR LF line ends, counted from 1.
int modelLineCount(const QString& text);
int modelLineOf(const QString& text, qsizetype position);
qsizetype modelLineStart(const QString& text, int line);

// One row of the folder search's list: the file (relative to the folder),
// line, column and the line's text as shown.
QStringList modelHitRow(const QString& file, int line, int column, const QString& lineText);

// The rows of every hit of a plain text in one file's text (lone CR, LF and
// CR LF each end a line; columns advance to the next multiple of eight at a
// tab; tabs in the shown line are blanks up to that column).
QList<QStringList> modelHits(const QString& file, const QString& text, const QString& pattern,
                             bool matchCase);
