#pragma once
// The end tag that closes the innermost element still open before a place
// of an HTML text, as the editor completes it after "</" is typed.

#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

// The name of the innermost element open at the end of textBefore, in the
// case its start tag was written; empty when none is open or when the end
// of textBefore lies inside a tag, a comment or a declaration. Inside
// SCRIPT or STYLE only that element is open.
QString innermostOpenElement(QStringView textBefore);

// The same answer for the text of a long document, without reading it all
// again each time: the elements open just past some tags are kept, and the
// scan goes on from the last one before the place asked for. What the
// document tells of its edits drops those that lie after the edit.
class OpenElementCache {
public:
    // The document's text from one position to another.
    using TextBetween = std::function<QString(qsizetype from, qsizetype to)>;

    // Checkpoints are kept at least `spacing` characters apart.
    explicit OpenElementCache(qsizetype spacing = 64 * 1024) : spacing_(spacing) {}

    // innermostOpenElement of the first `end` characters of the text.
    QString innermostOpenElement(qsizetype end, const TextBetween& text);

    // The text from `position` on has changed; what comes before is as it was.
    void edited(qsizetype position);

    // Where the scan stands just past a tag: the elements open there,
    // outermost first.
    struct Checkpoint {
        qsizetype position = 0;
        std::vector<QString> open;
    };

private:
    qsizetype spacing_;
    std::vector<Checkpoint> checkpoints_; // by position, rising
};
