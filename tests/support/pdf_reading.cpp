/*
 * Runs poppler's tools as child processes and turns their text output into lines, numbers, font
 * names and word boxes. Every call goes through run(), which logs a failure and returns an empty
 * string. The readers then find nothing to match and give empty lists or zeros, so a failed tool
 * shows up in the caller's comparison.
 */
#include "pdf_reading.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QTest>

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The wait also fails when the program could not be started, so a tool that is not installed
    // ends here as well.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pageArguments(int page) {
    if (page == 0)
        return {};
    return {"-f", QString::number(page), "-l", QString::number(page)};
}

QString infoField(const QString& path, const QString& field) {
    // The field goes into the pattern unescaped, so it must hold no characters special to regular
    // expressions. The anchor and the colon keep one field's name from matching inside another.
    const QRegularExpression line("^" + field + ":\\s*(.*)$", QRegularExpression::MultilineOption);
    return line.match(run("pdfinfo", {path})).captured(1).trimmed();
}

QString unescapeHtml(QString text) {
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
    // The ampersand comes last: "&amp;lt;" has to become "&lt;" and must not be turned into "<" by
    // a second replacement.
    return text.replace("&amp;", "&");
}

} // namespace

QString pdfLayoutText(const QString& path, int page) {
    return run("pdftotext", QStringList{"-layout", "-enc", "UTF-8"} + pageArguments(page) +
                                QStringList{path, "-"});
}

QStringList pdfLines(const QString& path, int page) {
    QStringList lines;
    for (QString line : pdfLayoutText(path, page).split('\n')) {
        // pdftotext ends each page with a form feed, which after the split stands before the next
        // page's first line. Left in, it would also make the rest after the last page count as a
        // line.
        line.remove('\f');
        while (line.endsWith(' '))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

int pdfPageCount(const QString& path) {
    return infoField(path, "Pages").toInt();
}

QSizeF pdfPageSize(const QString& path) {
    // "595 x 842 pts (A4)" gives 595 by 842; without a match both sides are 0.
    const QRegularExpression size("([0-9.]+) x ([0-9.]+) pts");
    const QRegularExpressionMatch match = size.match(infoField(path, "Page size"));
    return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

QStringList pdfFontNames(const QString& path) {
    QStringList names;
    // Two heading lines, then one font a line, its name first.
    const QStringList lines = run("pdffonts", {path}).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString name = lines[i].section(' ', 0, 0);
        names.append(name.contains('+') ? name.section('+', 1) : name);
    }
    return names;
}

QList<PdfWord> pdfWords(const QString& path) {
    QList<PdfWord> words;
    const QString html = run("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"});
    // One pattern finds page starts and words in the order of the file, so the number of page
    // starts passed so far is the page of the next word.
    const QRegularExpression item("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                  "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0) == "<page ") {
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({page, QRectF(topLeft, bottomRight), unescapeHtml(match.captured(5))});
    }
    return words;
}

// The result points into the given list, so the list has to outlive it and stay unchanged; a
// temporary list will not do.
const PdfWord* findWord(const QList<PdfWord>& words, const QString& text) {
    for (const PdfWord& word : words)
        if (word.text == text)
            return &word;
    return nullptr;
}
