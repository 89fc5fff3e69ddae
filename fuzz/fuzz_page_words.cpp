// The words of a page as the spelling check reads them, on any text: every
// word lies inside the page, in order and without overlap, and is not empty.

#include "page_words.h"

#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString page = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    qsizetype last = 0;
    for (const PageWord& word : pageWords(page)) {
        if (word.start < last || word.end <= word.start || word.end > page.size() || word.word.isEmpty())
            std::abort();
        last = word.end;
    }
    languageOf(page);
    return 0;
}
