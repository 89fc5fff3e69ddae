#pragma once
// Printing plain text line by line, as a printer text output does: text is
// placed from the top left of the page's printable area, one line below the
// other. A line with text advances by the height of its text plus 2 printer
// pixels, an empty line by the font's height alone; text that does not fit
// the page width continues on the next line; a tab advances to the next
// multiple of eight average character widths; a form feed starts a new page;
// and a new page begins when less than two line heights remain below the
// current line. Lines are printed whole, however long.

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPrinter;
class QWidget;

class PrinterTextOutput {
public:
    // Starts one print job on the printer, in the font given (sizes in points
    // or in the printer's pixels). Check failure() before writing.
    PrinterTextOutput(QPrinter& printer, const QFont& font);
    ~PrinterTextOutput();
    PrinterTextOutput(const PrinterTextOutput&) = delete;
    PrinterTextOutput& operator=(const PrinterTextOutput&) = delete;

    // Writes the text followed by a line end.
    void writeLine(const QString& text);
    // Ends the job and releases it to the printer.
    void close();

    // The reason the job failed, in the program's words; nothing while it
    // goes well.
    std::optional<QString> failure() const { return failure_; }

    // The advance of a line with text, of an empty line, and the tab width,
    // in printer pixels.
    qreal textLineAdvance() const { return metrics_.height() + 2; }
    qreal emptyLineAdvance() const;
    qreal tabWidth() const { return 8 * metrics_.averageCharWidth(); }

private:
    void writePiece(QString piece);
    void advanceLine();
    void startNewPage();
    bool startPendingPages();
    void fail(const QString& message);

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    QFontMetricsF metrics_;
    qreal pageWidth_ = 0;
    qreal pageHeight_ = 0;
    qreal x_ = 0;
    qreal y_ = 0;
    bool lineHasText_ = false;
    // Pages begun but not yet given to the printer: a page is only made when
    // something is printed on it, so a job never ends with an empty page.
    int pendingPages_ = 0;
    bool closed_ = false;
    std::optional<QString> failure_;
};

// The font of a control on the screen for a printer: the same face, in the
// same size measured in points, so the print keeps the size the user sees.
QFont printerFont(const QFont& screenFont, const QWidget& shownOn);

// The lines of a text control as it shows them: with word wrap on, each line
// as it is wrapped in the window.
QStringList shownLines(const QPlainTextEdit& edit);

// Told after each line printed: how many are printed, of how many.
using PrintedLines = std::function<void(qsizetype printed, qsizetype lines)>;

// Prints the lines as one job; the reason after a failure.
std::optional<QString> printLines(QPrinter& printer, const QFont& font, const QStringList& lines,
                                  const PrintedLines& printed = {});

// The file that printing the document into a PDF file proposes: beside the
// document, under its name with the extension .pdf; in the home folder for
// a document not saved yet.
QString pdfFileFor(const QString& documentPath);
