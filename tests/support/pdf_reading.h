#pragma once
// Reading printed PDF files back with poppler's command-line tools
// (pdftotext, pdfinfo, pdffonts), as a person would check a print.

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

struct PdfWord {
    int page = 0; // from 1
    QRectF box;   // in points, from the page's top left
    QString text;
};

// The text of one page (or of all pages with page 0) as pdftotext -layout
// lays it out.
QString pdfLayoutText(const QString& path, int page = 0);
// The printed lines of one page (or of all pages), blanks at their ends and
// empty lines left out.
QStringList pdfLines(const QString& path, int page = 0);
int pdfPageCount(const QString& path);
// The page size in points.
QSizeF pdfPageSize(const QString& path);
// The names of the fonts the file uses, without the subset prefix
// ("ABCDEF+").
QStringList pdfFontNames(const QString& path);
// Every word with its place on its page.
QList<PdfWord> pdfWords(const QString& path);
// The first of the words with this text; null when there is none.
const PdfWord* findWord(const QList<PdfWord>& words, const QString& text);
