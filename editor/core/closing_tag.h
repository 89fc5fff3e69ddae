#pragma once
// The end tag that closes the innermost element still open before a place
// of an HTML text, as the editor completes it after "</" is typed.

#include <QString>
#include <QStringView>

// The name of the innermost element open at the end of textBefore, in the
// case its start tag was written; empty when none is open or when the end
// of textBefore lies inside a tag, a comment or a declaration. Inside
// SCRIPT or STYLE only that element is open.
QString innermostOpenElement(QStringView textBefore);
