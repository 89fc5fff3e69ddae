/*
 * Prints lines to PDF files and reads them back, so that places and page breaks are checked in the
 * finished file. print() makes a printer for a new file, runs printLines and hands the resolution
 * and page layout to the caller's printer, from which the tests compute the expected places.
 * Positions compare directly because a printer pixel is a point here. The last tests check
 * shownLines and printerFont on widgets, without printing.
 */
#include "pdf_reading.h"
#include "text_printer.h"

#include <QMap>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A PDF printer at 72 dots per inch, so one printer pixel is one point of
// the page and places read back from the file compare with the metrics.
std::unique_ptr<QPrinter> pdfPrinter(const QString& fileName) {
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    printer->setResolution(72);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // A4 is 595 by 842 points, so these margins leave 555 by 782 points to print on.
    printer->setPageMargins(QMarginsF(20, 30, 20, 30), QPageLayout::Point);
    return printer;
}

// The tests count in character widths, for tab stops and for full rows, so they need a font whose
// characters are all equally wide.
QFont testFont() {
    QFont font("Liberation Mono");
    font.setPointSize(12);
    return font;
}

// In points from the page's top left, the same origin and unit as the boxes in PdfWord.
QRectF printableArea(const QPrinter& printer) {
    return printer.pageLayout().paintRectPoints();
}

QString withoutBlanks(QString text) {
    return text.remove(' ');
}

// The words of each page, in order.
QList<QStringList> wordsByPage(const QList<PdfWord>& words) {
    QList<QStringList> pages;
    for (const PdfWord& word : words) {
        // Pages count from 1, and a page without words still gets its list: words on pages 1 and 3
        // give three lists, the middle one empty. Pages after the last word get none.
        while (pages.size() < word.page)
            pages.append(QStringList());
        pages[word.page - 1].append(word.text);
    }
    return pages;
}

} // namespace

class TestTextPrinter : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Counted up before each use, so each print gets a file of its own, starting with druck1.pdf.
    int files = 0;

    QString nextFile() { return dir.filePath(QString("druck%1.pdf").arg(++files)); }

    // Prints the lines to a new file; returns its name.
    QString print(const QStringList& lines, QPrinter* usedPrinter = nullptr) {
        const QString fileName = nextFile();
        auto printer = pdfPrinter(fileName);
        const std::optional<QString> failure = printLines(*printer, testFont(), lines);
        if (failure)
            qWarning("%s", qPrintable(*failure));
        // A QPrinter cannot be copied, so the caller's printer takes over what the metrics and the
        // printable area depend on.
        if (usedPrinter) {
            usedPrinter->setResolution(printer->resolution());
            usedPrinter->setPageLayout(printer->pageLayout());
        }
        return fileName;
    }

private slots:
    void lineAdvance_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("emptyLines");
        QTest::newRow("next line") << QStringList{"Oben", "Unten"} << 0;
        QTest::newRow("one empty line") << QStringList{"Oben", "", "Unten"} << 1;
        QTest::newRow("three empty lines") << QStringList{"Oben", "", "", "", "Unten"} << 3;
    }
    void lineAdvance() {
        QFETCH(QStringList, lines);
        QFETCH(int, emptyLines);
        QPrinter printer;
        const QList<PdfWord> words = pdfWords(print(lines, &printer));
        const PdfWord* top = findWord(words, "Oben");
        const PdfWord* bottom = findWord(words, "Unten");
        QVERIFY(top && bottom);
        // A line with text: its height plus 2 pixels; an empty line: the
        // font's height, 12 points at 72 dpi.
        const qreal textLine = QFontMetricsF(testFont(), &printer).height() + 2;
        // Unless the two heights differ clearly, the next check could not tell a text line from an
        // empty one.
        QCOMPARE_GT(textLine, 12 + 2.5);
        // With three empty lines, "Unten" has to stand one text line plus 36 points below "Oben".
        // The tolerance of 0.05 absorbs rounding in the coordinates read back.
        QVERIFY2(qAbs(bottom->box.top() - top->box.top() - (textLine + 12 * emptyLines)) < 0.05,
                 qPrintable(QString::number(bottom->box.top() - top->box.top())));
        QVERIFY(qAbs(top->box.left() - printableArea(printer).left()) < 0.05);
    }

    void tabs_data() {
        QTest::addColumn<QString>("line");
        // The tab stop at which X has to start, counted from the left edge in steps of eight
        // characters.
        QTest::addColumn<int>("stops");
        QTest::newRow("tab first") << "\tX" << 1;
        QTest::newRow("after three characters") << "abc\tX" << 1;
        // Eight characters already end on the first stop, so the tab has to move on to the second,
        // 16 characters from the edge.
        QTest::newRow("after exactly eight") << "abcdefgh\tX" << 2;
        QTest::newRow("after nine") << "abcdefghi\tX" << 2;
        QTest::newRow("two tabs") << "a\t\tX" << 2;
    }
    void tabs() {
        QFETCH(QString, line);
        QFETCH(int, stops);
        QPrinter printer;
        const QList<PdfWord> words = pdfWords(print({line}, &printer));
        const PdfWord* x = findWord(words, "X");
        QVERIFY(x);
        const qreal tab = 8 * QFontMetricsF(testFont(), &printer).averageCharWidth();
        const qreal expected = printableArea(printer).left() + stops * tab;
        QVERIFY2(qAbs(x->box.left() - expected) < 0.05,
                 qPrintable(QString("%1 instead of %2").arg(x->box.left()).arg(expected)));
    }

    void longLinesContinueOnTheNextLine_data() {
        QTest::addColumn<QString>("line");
        // 400 digits without a blank leave no place between words to break at, so the rows have to
        // break between characters.
        QTest::newRow("digits") << QString("0123456789").repeated(40);
        QTest::newRow("words") << QString("Ein Satz mit Wörtern, ").repeated(20).trimmed();
    }
    void longLinesContinueOnTheNextLine() {
        QFETCH(QString, line);
        QPrinter printer;
        const QString file = print({line, "Ende"}, &printer);
        QStringList printed = pdfLines(file);
        // "Ende" in a row of its own shows that the next line does not continue in the last row of
        // the long one.
        QCOMPARE(printed.takeLast().trimmed(), QString("Ende"));
        QCOMPARE_GT(printed.size(), 1);
        // pdfLines cuts blanks at the row ends, so both sides are compared without any. All other
        // characters have to be there once and in order.
        QCOMPARE(withoutBlanks(printed.join(QString())), withoutBlanks(line));
        // Every row stays within the page, and a row ends only where its next
        // character would not have fitted.
        const qreal right = printableArea(printer).right();
        const qreal character = QFontMetricsF(testFont(), &printer).horizontalAdvance('0');
        QMap<int, qreal> rowEnds;
        for (const PdfWord& word : pdfWords(file))
            if (word.text != "Ende") {
                // Words of one row share their top edge; in whole tenths of a point it serves as
                // key, so 30.02 and 30.04 both give 300. The map sorts by key, which puts the ends
                // in order from the top row down.
                const int row = qRound(word.box.top() * 10);
                rowEnds[row] = qMax(rowEnds.value(row), word.box.right());
            }
        QCOMPARE(rowEnds.size(), printed.size());
        const QList<qreal> ends = rowEnds.values();
        for (qsizetype i = 0; i < ends.size(); ++i) {
            QVERIFY(ends[i] <= right + 0.05);
            // The last row holds only the rest, and in a line with blanks the word boxes leave out
            // a blank at the row's end. Neither says how full a row was, so both are exempt.
            if (i + 1 < ends.size() && !line.contains(' '))
                QVERIFY2(right - ends[i] < character, qPrintable(QString::number(right - ends[i])));
        }
    }

    void formFeeds_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<QStringList>>("pages");
        // The line after the form feed's line goes on below "zwei", on the same page.
        QTest::newRow("in a line")
            << QStringList{"eins\fzwei", "drei"} << QList<QStringList>{{"eins"}, {"zwei", "drei"}};
        QTest::newRow("a line of its own")
            << QStringList{"eins", "\f", "zwei"} << QList<QStringList>{{"eins"}, {"zwei"}};
        QTest::newRow("empty page between")
            << QStringList{"eins\f\fzwei"} << QList<QStringList>{{"eins"}, {}, {"zwei"}};
        QTest::newRow("at the end, no empty page")
            << QStringList{"eins\f"} << QList<QStringList>{{"eins"}};
    }
    void formFeeds() {
        QFETCH(QStringList, lines);
        QFETCH(QList<QStringList>, pages);
        const QString file = print(lines);
        QCOMPARE(pdfPageCount(file), pages.size());
        QList<QStringList> printed = wordsByPage(pdfWords(file));
        // wordsByPage stops at the last page with words, so expected pages after it are filled up
        // with empty lists; the number of pages has been compared above.
        while (printed.size() < pages.size())
            printed.append(QStringList());
        QCOMPARE(printed, pages);
    }

    void textAfterAFormFeedStartsAtTheTop() {
        const QList<PdfWord> words = pdfWords(print({"eins\fzwei"}));
        const PdfWord* first = findWord(words, "eins");
        const PdfWord* second = findWord(words, "zwei");
        QVERIFY(first && second);
        QCOMPARE(second->page, 2);
        QVERIFY(qAbs(second->box.top() - first->box.top()) < 0.05);
        QVERIFY(qAbs(second->box.left() - first->box.left()) < 0.05);
    }

    void newPageWhenLessThanTwoLinesRemain_data() {
        QTest::addColumn<int>("extraLines");
        QTest::newRow("exactly one full page") << 0;
        QTest::newRow("one line more") << 1;
        QTest::newRow("two pages and a bit") << 50;
    }
    void newPageWhenLessThanTwoLinesRemain() {
        QFETCH(int, extraLines);
        QPrinter printer;
        // This page is printed only to learn the printer's resolution and layout, from which the
        // capacity of a page is computed.
        print({"x"}, &printer);
        // The lines a page holds: each line starts one advance lower, and a
        // new line still goes on the page while two advances remain below it.
        const qreal advance = QFontMetricsF(testFont(), &printer).height() + 2;
        const qreal height = printableArea(printer).height();
        int perPage = 1;
        while (height - perPage * advance >= 2 * advance)
            ++perPage;
        QStringList lines;
        for (int i = 1; i <= perPage + extraLines; ++i)
            lines.append(QString("Zeile%1").arg(i));
        const QString file = print(lines);
        const QList<QStringList> pages = wordsByPage(pdfWords(file));
        // Division rounded up: with 50 lines a page, 50 lines give 99 / 50 = 1 page and 51 lines
        // give 100 / 50 = 2.
        QCOMPARE(pdfPageCount(file), (perPage + extraLines + perPage - 1) / perPage);
        QCOMPARE(pages.first(), lines.mid(0, perPage));
        // The pages joined together have to give the input again, so no line is lost, doubled or
        // moved at a page break.
        QStringList all;
        for (const QStringList& page : pages) {
            QVERIFY(page.size() <= perPage);
            all += page;
        }
        QCOMPARE(all, lines);
    }

    void failureIsReportedAndNothingWritten() {
        // The directory "fehlt" is never created, so the file cannot be opened for writing.
        const QString fileName = dir.filePath("fehlt/druck.pdf");
        auto printer = pdfPrinter(fileName);
        const std::optional<QString> failure = printLines(*printer, testFont(), {"eins"});
        QVERIFY(failure);
        QVERIFY2(failure->contains(fileName), qPrintable(*failure));
        QVERIFY(!QFile::exists(fileName));
    }

    void shownLinesFollowTheWindow_data() {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("word wrap") << true;
        QTest::newRow("no wrap") << false;
    }
    void shownLinesFollowTheWindow() {
        QFETCH(bool, wrap);
        QPlainTextEdit edit;
        edit.setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        edit.resize(200, 300);
        const QString paragraph = QString("Ein Satz mit Wörtern. ").repeated(8).trimmed();
        edit.setPlainText(paragraph + "\n\nEnde");
        edit.show();
        // Where lines wrap depends on the viewport's width, so the window has to be on the screen
        // before the lines are read.
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QStringList lines = shownLines(edit);
        QCOMPARE(lines.takeLast(), QString("Ende"));
        // The empty paragraph has to appear as an empty line of its own.
        QCOMPARE(lines.takeLast(), QString());
        // Joined without a separator, the rows give the paragraph again only if each keeps the
        // blank at which it was wrapped.
        QCOMPARE(lines.join(QString()), paragraph);
        if (!wrap) {
            QCOMPARE(lines.size(), 1);
            return;
        }
        QCOMPARE_GT(lines.size(), 2);
        const QFontMetricsF metrics(edit.font());
        // The blank at a wrap may reach past the viewport's edge, so each row is measured without
        // it.
        for (const QString& line : lines)
            QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= edit.viewport()->width(),
                     qPrintable(line));
    }

    void printerFontKeepsTheShownSize_data() {
        QTest::addColumn<int>("pixels");
        QTest::newRow("13 pixels") << 13;
        QTest::newRow("26 pixels") << 26;
    }
    void printerFontKeepsTheShownSize() {
        QFETCH(int, pixels);
        QWidget widget;
        QFont shown = testFont();
        shown.setPixelSize(pixels);
        const QFont printed = printerFont(shown, widget);
        QCOMPARE(printed.family(), shown.family());
        // Qt reports -1 when the size was set in points. A size in pixels would shrink on paper as
        // the printer's resolution grows.
        QCOMPARE(printed.pixelSize(), -1);
        // At 96 dots per inch, 13 pixels are 13 * 72 / 96 = 9.75 points, so the size must not be
        // rounded to whole points.
        QVERIFY(qAbs(printed.pointSizeF() - pixels * 72.0 / widget.logicalDpiY()) < 0.01);
    }
};

// The widgets used above need a full QApplication, which this macro creates.
QTEST_MAIN(TestTextPrinter)
#include "tst_text_printer.moc"
