#include "application.h"

#include "fonts.h"
#include "keyboard.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <malloc.h>

namespace {

// Blocks of this size or larger are mapped on their own.
constexpr int kOwnMappingFrom = 256 * 1024;

} // namespace

// The allocator would otherwise raise this size to that of each large block
// freed (up to 32 MiB): the next copies of a large text then come from the
// heap, and their pages stay with the program when they are freed, until
// the heap is trimmed, which holds the window's thread for tens of
// milliseconds at 10 MB. A fixed size keeps them mapped, and freeing one
// unmaps it at once. The heap's own trim threshold stays at its default.
void handLargeBlocksBackAtOnce() {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

void setUpApplication(QApplication& application) {
    handLargeBlocksBackAtOnce();
    registerFontSubstitutes();
    KeyboardRules::install();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::German), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
