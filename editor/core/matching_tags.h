#pragma once
// The tag whose name holds the caret and the tag that pairs with it: a start
// tag's end tag or an end tag's start tag, found across lines, with elements
// of the same name nested in between.

#include <QStringView>
#include <optional>

struct TagRange {
    qsizetype start;
    qsizetype length;
    bool operator==(const TagRange&) const = default;
};

struct TagPair {
    TagRange atCaret;
    TagRange partner;
};

// Nothing when the caret is in no tag name, the tag has no end tag (a void
// element, "<BR/>") or its partner is missing.
std::optional<TagPair> matchingTags(QStringView text, qsizetype caret);
