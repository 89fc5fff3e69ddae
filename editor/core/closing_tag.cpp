/*
 * Replays the tags before a place on a stack of open element names and returns the top one. Start
 * tags push, after popping what they end implicitly; end tags pop back to their match. The names
 * are views into textBefore until the result is copied.
 */
#include "closing_tag.h"

#include "tag_scanner.h"

#include <algorithm>
#include <iterator>
#include <vector>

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

} // namespace

QString innermostOpenElement(QStringView textBefore) {
    const TagScan scan = scanTags(textBefore);
    if (scan.end == ScanEnd::InTag || scan.end == ScanEnd::InComment)
        return {};
    std::vector<QStringView> open;
    for (const ScannedTag& tag : scan.tags) {
        const QStringView name = tagName(textBefore, tag);
        if (tag.kind == ScannedTag::Kind::End) {
            const auto match = std::find_if(open.rbegin(), open.rend(),
                                            [name](QStringView o) { return sameName(o, name); });
            // Elements left open inside the match go with it: </ul> on ul, li, b empties the
            // stack. An end tag without a match changes nothing.
            if (match != open.rend())
                open.erase(std::next(match).base(), open.end());
            continue;
        }
        if (tag.selfClosing || isVoidElement(name))
            continue;
        // A new tr after table, tr, td pops td, then tr, and stops at table. In a nested list the
        // inner ul stops an li from ending the outer li.
        while (!open.empty() && endsImplicitly(name, open.back()))
            open.pop_back();
        open.push_back(name);
    }
    return open.empty() ? QString() : open.back().toString();
}
