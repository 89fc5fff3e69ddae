#include "text_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>
#include <cups/cups.h>
#include <dlfcn.h>

namespace {

// How a failure names the printer: the file it prints to, or the queue.
QString printerDescription(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty())
        return printer.outputFileName();
    return printer.printerName().isEmpty() ? QString("den Standarddrucker") : printer.printerName();
}

// The length of the longest start of the text whose width fits, at least one
// character so that every line makes progress. A character pair of two
// UTF-16 units is never split.
qsizetype fittingLength(const QFontMetricsF& metrics, const QString& text, qreal available) {
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(middle)) <= available)
            low = middle;
        else
            high = middle - 1;
    }
    if (low > 0 && low < text.size() && text[low].isLowSurrogate())
        --low;
    return low;
}

// A job for a printer of the system is handed to CUPS when the output
// ends; Qt does not look at the answer. CUPS keeps it: when it refused the
// job (a queue that rejects jobs, a printer that went away), its reason.
// The CUPS library is the one Qt's print support loaded for the job; the
// editor does not link it, so its start does not pay for loading it. When
// it is not loaded, no job went to CUPS.
std::optional<QString> refusalOfTheJobHandedOn(const QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty())
        return std::nullopt;
    void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!cups)
        return std::nullopt;
    const auto lastError = reinterpret_cast<decltype(&cupsLastError)>(dlsym(cups, "cupsLastError"));
    const auto lastErrorString =
        reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(cups, "cupsLastErrorString"));
    std::optional<QString> refusal;
    if (lastError && lastErrorString && lastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
        refusal = QString::fromUtf8(lastErrorString()).trimmed();
    dlclose(cups);
    if (!refusal)
        return std::nullopt;
    QString reason = *refusal;
    while (reason.endsWith('.'))
        reason.chop(1);
    return reason;
}

qsizetype atLeastOneCharacter(const QString& text) {
    return text.size() > 1 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
}

} // namespace

PrinterTextOutput::PrinterTextOutput(QPrinter& printer, const QFont& font)
    : printer_(printer), font_(font), metrics_(font, &printer) {
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    pageWidth_ = area.width();
    pageHeight_ = area.height();
    if (!painter_.begin(&printer)) {
        fail(QString("Der Druckauftrag für %1 kann nicht beginnen")
                 .arg(printerDescription(printer)));
        return;
    }
    painter_.setFont(font_);
}

PrinterTextOutput::~PrinterTextOutput() {
    close();
}

qreal PrinterTextOutput::emptyLineAdvance() const {
    if (font_.pixelSize() > 0)
        return font_.pixelSize();
    return font_.pointSizeF() * printer_.logicalDpiY() / 72.0;
}

void PrinterTextOutput::writeLine(const QString& text) {
    QString piece;
    for (const QChar c : text) {
        if (c != '\t' && c != '\f') {
            piece += c;
            continue;
        }
        writePiece(piece);
        piece.clear();
        if (c == '\f') {
            startNewPage();
        } else {
            // A tab stop less than a printer pixel ahead counts as reached:
            // the tab goes on to the next one.
            x_ = (std::floor((x_ + 1) / tabWidth()) + 1) * tabWidth();
            if (x_ > pageWidth_)
                advanceLine();
        }
    }
    writePiece(piece);
    advanceLine();
}

void PrinterTextOutput::writePiece(QString piece) {
    while (!piece.isEmpty() && !failure_) {
        qsizetype length = fittingLength(metrics_, piece, pageWidth_ - x_);
        if (length == 0 && x_ > 0) {
            advanceLine();
            continue;
        }
        if (length == 0)
            length = atLeastOneCharacter(piece);
        if (!startPendingPages())
            return;
        const QString shown = piece.left(length);
        painter_.drawText(QPointF(x_, y_ + metrics_.ascent()), shown);
        x_ += metrics_.horizontalAdvance(shown);
        lineHasText_ = true;
        piece.remove(0, length);
        if (!piece.isEmpty())
            advanceLine();
    }
}

void PrinterTextOutput::advanceLine() {
    y_ += lineHasText_ ? textLineAdvance() : emptyLineAdvance();
    x_ = 0;
    lineHasText_ = false;
    if (pageHeight_ - y_ < 2 * textLineAdvance())
        startNewPage();
}

void PrinterTextOutput::startNewPage() {
    ++pendingPages_;
    x_ = 0;
    y_ = 0;
    lineHasText_ = false;
}

bool PrinterTextOutput::startPendingPages() {
    if (failure_)
        return false;
    for (; pendingPages_ > 0; --pendingPages_) {
        if (!printer_.newPage()) {
            fail(QString("Der Druckauftrag für %1 ist fehlgeschlagen")
                     .arg(printerDescription(printer_)));
            return false;
        }
    }
    return true;
}

void PrinterTextOutput::close() {
    if (closed_)
        return;
    closed_ = true;
    if (!painter_.isActive())
        return;
    const bool ended = painter_.end();
    const QString failed =
        QString("Der Druckauftrag für %1 ist fehlgeschlagen").arg(printerDescription(printer_));
    if (!ended || printer_.printerState() == QPrinter::Error)
        fail(failed);
    else if (const std::optional<QString> refusal = refusalOfTheJobHandedOn(printer_))
        fail(refusal->isEmpty() ? failed : failed + ": " + *refusal);
}

void PrinterTextOutput::fail(const QString& message) {
    if (!failure_)
        failure_ = message;
}

QFont printerFont(const QFont& screenFont, const QWidget& shownOn) {
    QFont font = screenFont;
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / shownOn.logicalDpiY());
    return font;
}

QStringList shownLines(const QPlainTextEdit& edit) {
    QStringList lines;
    const QTextDocument* document = edit.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Lays the block out if the window has not done so yet.
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        if (!layout || layout->lineCount() == 0) {
            lines.append(text);
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.append(text.mid(line.textStart(), line.textLength()));
        }
    }
    return lines;
}

std::optional<QString> printLines(QPrinter& printer, const QFont& font, const QStringList& lines,
                                  const PrintedLines& printed) {
    PrinterTextOutput output(printer, font);
    for (qsizetype i = 0; i < lines.size() && !output.failure(); ++i) {
        output.writeLine(lines[i]);
        if (printed)
            printed(i + 1, lines.size());
    }
    output.close();
    return output.failure();
}

QString pdfFileFor(const QString& documentPath) {
    const QFileInfo document(documentPath);
    const QDir folder = document.isAbsolute() ? document.absoluteDir() : QDir::home();
    const QString name =
        document.completeBaseName().isEmpty() ? document.fileName() : document.completeBaseName();
    return folder.filePath(name + ".pdf");
}
