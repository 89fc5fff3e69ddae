// The tag scanner and what stands on it, on any text and any caret: the
// element a typed "</" closes and the pair of tags around the caret. Every
// range handed out lies inside the text and names a tag there. The cache of
// open elements, having passed the whole text, then told of an edit before
// the caret, answers as a scan of the whole text before the caret.

#include "closing_tag.h"
#include "matching_tags.h"
#include "tag_scanner.h"

#include <QString>
#include <algorithm>
#include <cstdlib>

namespace {

void inside(const TagRange& range, qsizetype size) {
    if (range.start < 0 || range.length < 0 || range.start + range.length > size)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    const qsizetype caret = ((data[0] << 8) | data[1]) % (text.size() + 1);
    const TagScan scan = scanTags(text);
    for (const ScannedTag& tag : scan.tags) {
        if (tag.start < 0 || tag.end > text.size() || tag.start >= tag.end || text[tag.start] != '<' ||
            tag.nameStart <= tag.start || tag.nameStart + tag.nameLength > tag.end)
            std::abort();
        if (tagName(text, tag).size() != tag.nameLength)
            std::abort();
    }
    const QString open = innermostOpenElement(QStringView(text).left(caret));
    if (open.contains('<') || open.contains('>'))
        std::abort();
    // The cache, asked about the whole text, then at the caret after the
    // character there is removed: both times as the whole scan.
    OpenElementCache cache(data[1] % 8);
    QString cachedText = text;
    const auto between = [&cachedText](qsizetype from, qsizetype to) {
        return cachedText.mid(from, to - from);
    };
    if (cache.innermostOpenElement(text.size(), between) != innermostOpenElement(text))
        std::abort();
    const qsizetype edit = data[0] % (text.size() + 1);
    cachedText.remove(edit, 1);
    cache.edited(edit);
    const qsizetype end = std::min(caret, cachedText.size());
    if (cache.innermostOpenElement(end, between) !=
        innermostOpenElement(QStringView(cachedText).left(end)))
        std::abort();
    if (const std::optional<TagPair> pair = matchingTags(text, caret)) {
        inside(pair->atCaret, text.size());
        inside(pair->partner, text.size());
        // The caret stands in the tag it names, not in its partner.
        if (caret < pair->atCaret.start || caret > pair->atCaret.start + pair->atCaret.length ||
            pair->atCaret == pair->partner)
            std::abort();
    }
    return 0;
}
