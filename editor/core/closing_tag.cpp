#include "closing_tag.h"

#include "tag_scanner.h"

#include <algorithm>
#include <iterator>

namespace {

// A start tag that ends the open element before it without an end tag: a
// new list item ends the item before, a new row the cell and the row.
struct ImpliedEnd {
    const char16_t* opener;
    std::initializer_list<const char16_t*> ends;
};

const ImpliedEnd kImpliedEnds[] = {
    {u"li", {u"li"}},        {u"p", {u"p"}},           {u"dt", {u"dt", u"dd"}},
    {u"dd", {u"dt", u"dd"}}, {u"option", {u"option"}}, {u"tr", {u"td", u"th", u"tr"}},
    {u"td", {u"td", u"th"}}, {u"th", {u"td", u"th"}},
};

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool endsImplicitly(QStringView opener, QStringView open) {
    // An opener without a row here ends nothing.
    for (const ImpliedEnd& row : kImpliedEnds)
        if (sameName(opener, QStringView(row.opener)))
            return std::any_of(row.ends.begin(), row.ends.end(), [open](const char16_t* e) {
                return sameName(open, QStringView(e));
            });
    return false;
}

// The open elements, outermost first, after one more tag.
void follow(std::vector<QString>& open, QStringView name, const ScannedTag& tag) {
    if (tag.kind == ScannedTag::Kind::End) {
        const auto match = std::find_if(open.rbegin(), open.rend(),
                                        [name](const QString& o) { return sameName(o, name); });
        if (match != open.rend())
            open.erase(std::next(match).base(), open.end());
        return;
    }
    if (tag.selfClosing || isVoidElement(name))
        return;
    while (!open.empty() && endsImplicitly(name, open.back()))
        open.pop_back();
    open.push_back(name.toString());
}

// Whether the scan goes on in text right after the tag, as after the
// first tag of a text that starts there: the tag is closed, and it is not
// the start tag of SCRIPT or STYLE, whose contents follow.
bool textFollows(const TagScan& scan, std::size_t index, QStringView name) {
    const bool last = index + 1 == scan.tags.size();
    if (last && scan.end == ScanEnd::InTag)
        return false;
    const ScannedTag& tag = scan.tags[index];
    return tag.kind == ScannedTag::Kind::End || tag.selfClosing || !isRawTextElement(name);
}

// The open elements at the end of `text`, which follows `from`; the
// checkpoints passed on the way, at least `spacing` apart, go to `passed`.
QString continueFrom(const OpenElementCache::Checkpoint& from, QStringView text,
                     qsizetype spacing,
                     std::vector<OpenElementCache::Checkpoint>* passed) {
    const TagScan scan = scanTags(text);
    std::vector<QString> open = from.open;
    qsizetype lastKept = from.position;
    for (std::size_t i = 0; i < scan.tags.size(); ++i) {
        const ScannedTag& tag = scan.tags[i];
        const QStringView name = tagName(text, tag);
        follow(open, name, tag);
        const qsizetype position = from.position + tag.end;
        if (passed && position - lastKept >= spacing && textFollows(scan, i, name)) {
            passed->push_back({position, open});
            lastKept = position;
        }
    }
    if (open.empty() || scan.end == ScanEnd::InTag || scan.end == ScanEnd::InComment)
        return {};
    return open.back();
}

} // namespace

QString innermostOpenElement(QStringView textBefore) {
    return continueFrom({}, textBefore, 0, nullptr);
}

QString OpenElementCache::innermostOpenElement(qsizetype end, const TextBetween& text) {
    end = std::max<qsizetype>(end, 0);
    const auto after = std::upper_bound(
        checkpoints_.begin(), checkpoints_.end(), end,
        [](qsizetype e, const Checkpoint& c) { return e < c.position; });
    const Checkpoint from = after == checkpoints_.begin() ? Checkpoint() : *std::prev(after);
    std::vector<Checkpoint> passed;
    const QString open =
        continueFrom(from, text(from.position, end), spacing_, &passed);
    // Those already kept beyond `end` stay; the new ones go between.
    checkpoints_.insert(after, std::make_move_iterator(passed.begin()),
                        std::make_move_iterator(passed.end()));
    return open;
}

void OpenElementCache::edited(qsizetype position) {
    const auto after = std::upper_bound(
        checkpoints_.begin(), checkpoints_.end(), position,
        [](qsizetype p, const Checkpoint& c) { return p < c.position; });
    checkpoints_.erase(after, checkpoints_.end());
}
