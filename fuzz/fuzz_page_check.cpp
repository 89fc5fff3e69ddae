// The page check on any page: Tidy's findings mapped to lines, columns and
// German texts. Every finding names a place in the page, has a text, and
// checking leaves the page alone. Then the German messages themselves, for
// any message code and any arguments.

#include "check_messages.h"
#include "page_check.h"

#include <QString>
#include <QStringList>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2));
    const QString kept = page;
    const PageCheck check = checkPage(page);
    if (page != kept)
        std::abort();
    // Lines as Tidy counts them: every kind of line end ends one.
    const qsizetype lines = QString(page).replace("\r\n", "\n").replace('\r', '\n').count('\n') + 1;
    for (const Finding& finding : check.findings) {
        if (finding.line < 0 || finding.line > lines + 1 || finding.column < 0 || finding.text.isEmpty())
            std::abort();
        kindName(finding.kind);
    }
    const unsigned code = 200u + data[0] + (data[1] << 8) % 700u;
    germanMessage(code, page.split(' ').mid(0, 4));
    return 0;
}
