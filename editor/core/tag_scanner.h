#pragma once
// Finds the start and end tags of an HTML text, as the closing-tag
// completion and the matching of tags need them: comments, declarations and
// processing instructions hold no tags, nor do the contents of SCRIPT and
// STYLE, and a quoted attribute value may hold a ">". Works on plain text,
// without widgets.

#include <QStringView>
#include <vector>

struct ScannedTag {
    enum class Kind { Start, End };
    Kind kind;
    qsizetype start;     // the "<"
    qsizetype end;       // just past the ">", or the end of the text
    qsizetype nameStart; // the name as written, after "<" or "</"
    qsizetype nameLength;
    bool selfClosing; // "<BR/>"
};

// Where the scan stands at the end of the text.
enum class ScanEnd {
    InText,
    InTag,     // a tag (or one of its quoted values) is not yet closed
    InComment, // also in a declaration or a processing instruction
    InRawText, // the contents of SCRIPT or STYLE, whose start tag is the last one
};

struct TagScan {
    std::vector<ScannedTag> tags;
    ScanEnd end = ScanEnd::InText;
};

TagScan scanTags(QStringView text);

// The tag's name as written.
QStringView tagName(QStringView text, const ScannedTag& tag);

// Elements that have no end tag (BR, IMG, HR, INPUT, ...), by name in any case.
bool isVoidElement(QStringView name);

// SCRIPT and STYLE, whose contents are text, not markup; by name in any case.
bool isRawTextElement(QStringView name);
