#include "fonts.h"

#include <QFont>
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
