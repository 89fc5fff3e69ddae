/*
 * Applies the process-wide font, keyboard, locale and translation settings to an existing
 * QApplication.
 */
#include "application.h"

#include "fonts.h"
#include "keyboard.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void setUpApplication(QApplication& application) {
    registerFontSubstitutes();
    KeyboardRules::install();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto* translator = new QTranslator(&application);
    // The application owns the translator. If the file can't be loaded, Qt's own texts stay
    // untranslated and start-up goes on.
    if (translator->load(QLocale(QLocale::German), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
