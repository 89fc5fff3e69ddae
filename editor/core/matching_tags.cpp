#include "matching_tags.h"

#include "tag_scanner.h"

#include <vector>

namespace {

TagRange rangeOf(const ScannedTag& tag) {
    return {tag.start, tag.end - tag.start};
}

bool holdsCaret(const ScannedTag& tag, qsizetype caret) {
    return caret >= tag.nameStart && caret <= tag.nameStart + tag.nameLength;
}

// The index of the partner of tags[at]: walks away from it (forward from a
// start tag, backward from an end tag) and counts the elements of the same
// name opened and closed on the way.
std::optional<size_t> partnerOf(QStringView text, const std::vector<ScannedTag>& tags, size_t at) {
    const ScannedTag& tag = tags[at];
    const QStringView name = tagName(text, tag);
    const bool forward = tag.kind == ScannedTag::Kind::Start;
    int depth = 0;
    for (size_t i = at; i < tags.size(); forward ? ++i : --i) {
        const ScannedTag& other = tags[i];
        if (other.selfClosing || tagName(text, other).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        depth += (other.kind == tag.kind) ? 1 : -1;
        if (depth == 0)
            return i;
    }
    return std::nullopt;
}

} // namespace

std::optional<TagPair> matchingTags(QStringView text, qsizetype caret) {
    const std::vector<ScannedTag> tags = scanTags(text).tags;
    for (size_t i = 0; i < tags.size(); ++i) {
        const ScannedTag& tag = tags[i];
        if (tag.start > caret)
            break;
        if (!holdsCaret(tag, caret))
            continue;
        if (tag.selfClosing || isVoidElement(tagName(text, tag)))
            return std::nullopt;
        if (const std::optional<size_t> partner = partnerOf(text, tags, i))
            return TagPair{rangeOf(tag), rangeOf(tags[*partner])};
        return std::nullopt;
    }
    return std::nullopt;
}
