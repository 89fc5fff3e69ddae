#pragma once
// The highlighting of a text document read as letters, for tests: one
// letter per character, by the kind of text it is shown as.

#include "html_highlighter.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <utility>

// One letter per kind of text, so that a line's highlighting reads as a
// string as long as the line.
inline const std::pair<HtmlPart, char> kLetters[] = {
    {HtmlPart::Tag, 'T'},    {HtmlPart::AttributeName, 'A'}, {HtmlPart::AttributeValue, 'V'},
    {HtmlPart::Entity, 'E'}, {HtmlPart::Comment, 'C'},       {HtmlPart::Embedded, 'S'},
    {HtmlPart::Error, 'X'},
};

inline char letterOf(const QTextCharFormat& format) {
    for (const auto& [part, letter] : kLetters)
        if (format == HtmlHighlighter::format(part))
            return letter;
    return '?';
}

// The highlighting of the document, line by line: "." for plain text.
inline QString mask(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        QString line(block.length() - 1, '.');
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            for (int i = range.start; i < range.start + range.length && i < line.size(); ++i)
                line[i] = letterOf(range.format);
        lines.append(line);
    }
    return lines.join('\n');
}
