#pragma once
// "Seite prüfen": a page's text checked with HTML Tidy. The page is judged by
// its own DOCTYPE and, without one, as HTML 4.01 Transitional, the markup
// this editor writes. Checking never changes the text.

#include <QList>
#include <QString>
#include <atomic>

enum class FindingKind { Fehler, Warnung, Hinweis };

struct Finding {
    int line = 0;   // from 1
    int column = 0; // from 1, in characters
    FindingKind kind = FindingKind::Hinweis;
    QString code; // Tidy's name of the message, as "MISSING_ENDTAG_FOR"
    QString text; // German where a translation exists, Tidy's text otherwise
};

struct PageCheck {
    // What the page was judged as: its DOCTYPE, or the default.
    QString standard;
    QList<Finding> findings;
};

// Checks the page's text (any line ends). With stop, Tidy stops reading the
// page soon after *stop is set, and the findings are then only of what it
// read: a check that nobody waits for any longer ends early.
PageCheck checkPage(const QString& text, const std::atomic<bool>* stop = nullptr);

// The kind as the result list shows it.
QString kindName(FindingKind kind);
