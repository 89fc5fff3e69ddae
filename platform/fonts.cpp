/*
 * Fills Qt's application-wide substitution table and looks families up in it.
 * registerFontSubstitutes has to run before installedFamily, which otherwise finds no substitutes
 * from here to try.
 */
#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void registerFontSubstitutes() {
    QFont::insertSubstitutions("MS Sans Serif",
                               QStringList{"Liberation Sans", "DejaVu Sans", "Sans Serif"});
    QFont::insertSubstitutions("Courier",
                               QStringList{"Liberation Mono", "DejaVu Sans Mono", "Monospace"});
    QFont::insertSubstitutions("Courier New",
                               QStringList{"DejaVu Sans Mono", "Liberation Mono", "Monospace"});
    QFont::insertSubstitutions("Arial",
                               QStringList{"Liberation Sans", "DejaVu Sans", "Sans Serif"});
    QFont::insertSubstitutions("Times New Roman",
                               QStringList{"Liberation Serif", "DejaVu Serif", "Serif"});
}

QString installedFamily(const char* family) {
    const QStringList installed = QFontDatabase::families();
    QStringList candidates{QString::fromLatin1(family)};
    candidates += QFont::substitutes(candidates.first());
    // Candidates form the outer loop so that their order decides, not that of the installed list:
    // the requested family wins, then the earliest substitute. The name returned has the installed
    // spelling; with no match, the requested name goes back unchanged.
    for (const QString& candidate : candidates)
        for (const QString& name : installed)
            if (name.compare(candidate, Qt::CaseInsensitive) == 0)
                return name;
    return candidates.first();
}
