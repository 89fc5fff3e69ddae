// "&Drucken" and "Drucker&einrichtung...": the current document printed to a
// PDF file and read back.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "pdf_reading.h"
#include "settings_dialog.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The font as the document shows it, measured on the printer.
QFontMetricsF printerMetrics(const MemoEdit* memo, QPrinter& printer) {
    QFont font = memo->font();
    // Turns screen pixels into points, so the letters have the same size in inches on both
    // devices: 13 pixels at 96 dpi are 13 * 72 / 96 = 9.75 points. The memo's font must be set in
    // pixels, since pixelSize() gives -1 otherwise.
    font.setPointSizeF(memo->font().pixelSize() * 72.0 / memo->logicalDpiY());
    return QFontMetricsF(font, &printer);
}

// Positions read from the PDF are compared in points, 72 to the inch. At 1200 dpi, 100 printer
// pixels are 6 points.
qreal toPoints(qreal printerPixels, const QPrinter& printer) {
    return printerPixels * 72.0 / printer.resolution();
}

// The PDF writes font names without blanks, while the window's family name may have them.
QString withoutBlanks(QString text) {
    return text.remove(' ');
}

} // namespace

// Prints real PDF files and compares their words, lines, fonts and pages with what the document
// shows. The tests queue an answer for the print dialog, and that answer directs the printer to a
// file in the temporary directory. They then print through the menu or the button and read the
// file back. Where positions matter, the expected distances are measured on the same printer that
// did the printing.
class TestPrinting : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Raised before each use, so every job gets its own file, starting with druck1.pdf, and no
    // test reads the pages of an earlier one.
    int files = 0;

    static QString status(EditorFixture& editor) {
        return editor.main->findChild<QLabel*>("Panel1")->text();
    }

    // Prints the current document through "&Drucken", choosing a PDF file in
    // the print dialog; returns the file's name. The printer is kept for
    // measuring.
    QString print(EditorFixture& editor, QPrinter** used = nullptr) {
        const QString fileName = dir.filePath(QString("druck%1.pdf").arg(++files));
        // Plays the user in the print dialog: it names the file and returns true for OK. A return
        // of false means the dialog was cancelled.
        editor.questions.printAnswers.push_back([=](QPrinter& printer) {
            printer.setOutputFileName(fileName);
            if (used)
                *used = &printer;
            return true;
        });
        editor.choose("FilePrintItem");
        return fileName;
    }

    // A new document in the font given, with the text.
    TForm1* newDocument(EditorFixture& editor, const QString& text, const QFont& font = QFont()) {
        // A default QFont means that no font was asked for, and the settings stay as they are.
        if (font != QFont()) {
            editor.questions.fontAnswers = {font};
            // The font is chosen in the settings before the document is created, so that the new
            // document starts with it.
            editor.main->TabbedNotebookDlg->SpeedButton2Click();
        }
        TForm1* document = editor.newDocument();
        document->Memo1->setText(text);
        return document;
    }

private slots:
    void threeLinesInTheDocumentsFont_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Courier, 13 pixels") << "Courier" << 13;
        QTest::newRow("Courier, 26 pixels") << "Courier" << 26;
        QTest::newRow("Times, 20 pixels") << "Times New Roman" << 20;
    }
    void threeLinesInTheDocumentsFont() {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        EditorFixture editor;
        // Set in pixels, as printerMetrics() needs it to work out the size in points.
        QFont font(family);
        font.setPixelSize(pixels);
        TForm1* document = newDocument(editor, "Erste Zeile\r\nZweite Zeile\r\nDritte Zeile", font);
        QPrinter* printer = nullptr;
        const QString file = print(editor, &printer);
        QVERIFY(editor.questions.unexpected.isEmpty());
        QVERIFY(status(editor).isEmpty());

        QCOMPARE(pdfPageCount(file), 1);
        QCOMPARE(pdfLines(file), QStringList({"Erste Zeile", "Zweite Zeile", "Dritte Zeile"}));
        // The face the window shows ("Nimbus Mono PS [urw]") under its name in
        // the file ("NimbusMonoPS-Regular").
        const QString shownFamily =
            withoutBlanks(QFontInfo(document->Memo1->font()).family().section(" [", 0, 0));
        const QStringList fonts = pdfFontNames(file);
        // A single font in the file shows that no letter was printed in a substitute face.
        QCOMPARE(fonts.size(), 1);
        QVERIFY2(fonts.first().startsWith(shownFamily),
                 qPrintable(fonts.first() + " " + shownFamily));
        // The size: the lines lie one text height plus 2 printer pixels apart.
        const QList<PdfWord> words = pdfWords(file);
        const PdfWord* first = findWord(words, "Erste");
        const PdfWord* second = findWord(words, "Zweite");
        // A word that was not found comes back as a null pointer, so this has to stand before the
        // boxes are read.
        QVERIFY(first && second);
        // The size is checked through the line distance: a font of the wrong size has another
        // height and moves the second line. The tolerance is a tenth of a point.
        const qreal advance =
            toPoints(printerMetrics(document->Memo1, *printer).height() + 2, *printer);
        QVERIFY2(qAbs(second->box.top() - first->box.top() - advance) < 0.1,
                 qPrintable(QString("%1 instead of %2")
                                .arg(second->box.top() - first->box.top())
                                .arg(advance)));
    }

    void linesAsTheWindowShowsThem_data() {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("word wrap") << true;
        QTest::newRow("no wrap") << false;
    }
    void linesAsTheWindowShowsThem() {
        QFETCH(bool, wrap);
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->CheckBox1->setChecked(wrap);
        // Long enough to need several lines in the narrow window, but short enough for one line on
        // paper.
        const QString paragraph = "Ein Absatz, den das schmale Fenster auf mehrere Zeilen bricht.";
        TForm1* document = newDocument(editor, paragraph + "\r\nEnde");
        document->resize(180, 300);
        // Lets the pending events run, so that the text is laid out for the new width before its
        // lines are read.
        QTest::qWait(0);
        const QTextLayout* layout = document->Memo1->document()->firstBlock().layout();
        const QString file = print(editor);
        QStringList printed = pdfLines(file);
        // Takes "Ende" off the list, which leaves the printed lines of the paragraph alone.
        QCOMPARE(printed.takeLast(), QString("Ende"));
        if (!wrap) {
            QCOMPARE(printed, QStringList{paragraph});
            return;
        }
        // Makes sure the window really breaks the paragraph. With a single line the comparison
        // below would pass without testing any wrapping.
        QCOMPARE_GT(layout->lineCount(), 2);
        // Each line of the layout gives its start and length within the paragraph. The blank at a
        // break belongs to the line before it, so it is trimmed to match the text read from the
        // PDF.
        QStringList shown;
        for (int i = 0; i < layout->lineCount(); ++i)
            shown.append(
                paragraph.mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength())
                    .trimmed());
        QCOMPARE(printed, shown);
    }

    void tabAdvancesToTheNextStop() {
        EditorFixture editor;
        // "A" ends before the first tab stop, so B stands there. The ten letters of the second
        // line reach past it, so C moves on to the second stop.
        TForm1* document = newDocument(editor, "A\tB\r\nABCDEFGHIJ\tC");
        QPrinter* printer = nullptr;
        const QList<PdfWord> words = pdfWords(print(editor, &printer));
        // One stop is eight average character widths of the document's font as measured on the
        // printer.
        const qreal tab =
            toPoints(8 * printerMetrics(document->Memo1, *printer).averageCharWidth(), *printer);
        const PdfWord* a = findWord(words, "A");
        const PdfWord* b = findWord(words, "B");
        const PdfWord* c = findWord(words, "C");
        QVERIFY(a && b && c);
        QVERIFY2(qAbs(b->box.left() - a->box.left() - tab) < 0.1, qPrintable(b->text));
        // C can be measured from the A of the first line, because both lines begin at the same
        // left edge.
        QVERIFY2(qAbs(c->box.left() - a->box.left() - 2 * tab) < 0.1, qPrintable(c->text));
    }

    void formFeedStartsANewPage() {
        EditorFixture editor;
        // The form feed stands in the middle of a line: the text before it ends page one, and the
        // text after it opens page two without an empty line between them.
        newDocument(editor, "Seite eins\r\nnoch eins\fSeite zwei\r\nEnde");
        const QString file = print(editor);
        QCOMPARE(pdfPageCount(file), 2);
        QCOMPARE(pdfLines(file, 1), QStringList({"Seite eins", "noch eins"}));
        QCOMPARE(pdfLines(file, 2), QStringList({"Seite zwei", "Ende"}));
    }

    void pageBreakKeepsEveryLineInOrder() {
        EditorFixture editor;
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines.append(QString("Zeile %1").arg(i));
        TForm1* document = newDocument(editor, lines.join("\r\n"));
        QPrinter* printer = nullptr;
        const QString file = print(editor, &printer);
        // Read across all pages: no line may be lost or printed twice at a page break.
        QCOMPARE(pdfLines(file), lines);
        // The first page holds the lines for which, at their start, two line
        // advances remain on the page.
        const qreal advance = printerMetrics(document->Memo1, *printer).height() + 2;
        // The height inside the margins, in printer pixels like the advance, so the two can be
        // compared directly.
        const qreal height = printer->pageLayout().paintRectPixels(printer->resolution()).height();
        int perPage = 1;
        // After perPage lines, another one follows as long as two advances are left. With a height
        // of 1000 and an advance of 100, eight lines leave 200 and a ninth follows. Nine leave
        // 100, so the page ends with 9 lines.
        while (height - perPage * advance >= 2 * advance)
            ++perPage;
        QCOMPARE(pdfLines(file, 1), lines.mid(0, perPage));
        // Rounds up, so that a last page that is only partly filled counts too: with 9 lines to a
        // page, (150 + 8) / 9 gives 17.
        QCOMPARE(pdfPageCount(file), (150 + perPage - 1) / perPage);
    }

    void longLinePrintedWhole_data() {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("word wrap") << true;
        QTest::newRow("no wrap") << false;
    }
    void longLinePrintedWhole() {
        QFETCH(bool, wrap);
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->CheckBox1->setChecked(wrap);
        // 400 digits without a blank, so there is no word boundary to break at. The running digits
        // would show a piece that is missing or doubled.
        QString line;
        for (int i = 0; line.size() < 400; ++i)
            line += QString::number(i % 10);
        newDocument(editor, line + "\r\nEnde");
        QStringList printed = pdfLines(print(editor));
        QCOMPARE(printed.takeLast(), QString("Ende"));
        // The line must really be too wide for the paper, in both modes. With one printed line,
        // the test would not cover the splitting.
        QCOMPARE_GT(printed.size(), 1);
        // Joined without any separator, the pieces must give back the line exactly.
        QCOMPARE(printed.join(QString()), line);
    }

    void cancelledDialogPrintsNothing() {
        EditorFixture editor;
        newDocument(editor, "Nichts");
        // A marker for the status line: a cancelled print has to leave the old text standing, not
        // clear it.
        editor.main->setStatus("vorher");
        // The file name is set before the dialog is cancelled, so a job that started all the same
        // would leave a file behind.
        editor.questions.printAnswers.push_back([this](QPrinter& printer) {
            printer.setOutputFileName(dir.filePath("abgebrochen.pdf"));
            return false;
        });
        editor.click("SpeedButton7");
        QCOMPARE(editor.questions.printDialogs.size(), 1);
        QVERIFY(editor.questions.unexpected.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("abgebrochen.pdf")));
        QCOMPARE(status(editor), QString("vorher"));
    }

    // The print dialog learns which document it prints, from which it
    // proposes the PDF file: each time the one printed now.
    void theDialogKnowsTheDocumentItPrints() {
        EditorFixture editor;
        QStringList named;
        for (const QString& name : {"erste.htm", "zweite.htm"}) {
            newDocument(editor, name);
            // Saving gives each document its own file name, and that full path is what docName()
            // must report in the print dialog.
            editor.questions.fileAnswers.push_back(dir.filePath(name));
            editor.choose("FileSaveItem");
            // Notes the name and cancels: nothing is printed, since only the state at the time of
            // the dialog matters.
            editor.questions.printAnswers.push_back([&named](QPrinter& printer) {
                named.append(printer.docName());
                return false;
            });
            editor.choose("FilePrintItem");
        }
        QCOMPARE(named, QStringList({dir.filePath("erste.htm"), dir.filePath("zweite.htm")}));
    }

    void failingJobIsShown() {
        EditorFixture editor;
        newDocument(editor, "Fehler");
        // The directory "fehlt" does not exist, so the printer cannot create its file.
        const QString unwritable = dir.filePath("fehlt/druck.pdf");
        editor.questions.printAnswers.push_back([&](QPrinter& printer) {
            printer.setOutputFileName(unwritable);
            return true;
        });
        editor.questions.boxAnswers.push_back(BoxAnswer::Ok);
        editor.choose("FilePrintItem");
        QCOMPARE(editor.questions.boxes.size(), 1);
        const MessageBoxRequest& box = editor.questions.boxes.first();
        QCOMPARE(box.caption, QString("Tagwright"));
        QCOMPARE(box.icon, BoxIcon::Stop);
        // The exact wording is left open. The message has to name the file and end as a full
        // sentence.
        QVERIFY2(box.text.contains(unwritable) && box.text.endsWith('.'), qPrintable(box.text));
        // As with a failed save, the status keeps the step that failed.
        QCOMPARE(status(editor), QString("Drucke..."));
        QVERIFY(!QFile::exists(unwritable));
    }

    void setUpIsUsedByLaterJobs() {
        EditorFixture editor;
        newDocument(editor, "Quer");
        const QString fileName = dir.filePath("eingerichtet.pdf");
        // Sets the file and the page orientation in the printer setup alone, so whatever a later
        // job shows of them must have come from there.
        editor.questions.printSetupAnswers.push_back([&](QPrinter& printer) {
            printer.setOutputFileName(fileName);
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        });
        editor.choose("FilePrintSetupItem");
        // The setup by itself prints nothing and leaves the status line empty.
        QVERIFY(!QFile::exists(fileName));
        QVERIFY(status(editor).isEmpty());
        // Both print dialogs are confirmed without touching the printer, so neither supplies a
        // file name or an orientation of its own.
        editor.questions.printAnswers.push_back([](QPrinter&) { return true; });
        editor.questions.printAnswers.push_back([](QPrinter&) { return true; });
        editor.choose("FilePrintItem");
        QCOMPARE(pdfLines(fileName), QStringList{"Quer"});
        const QSizeF page = pdfPageSize(fileName);
        // Wider than high: the landscape setting has reached the printed page.
        QCOMPARE_GT(page.width(), page.height());
        // The next job again, on the same printer.
        QFile::remove(fileName);
        editor.choose("FilePrintItem");
        QCOMPARE(pdfLines(fileName), QStringList{"Quer"});
        QCOMPARE(editor.questions.printDialogs.size(), 2);
        // Both print dialogs must have been given the very printer that the setup was given, not a
        // new one with copied settings.
        QCOMPARE(editor.questions.printDialogs.first(), editor.questions.printSetupDialogs.first());
        QCOMPARE(editor.questions.printDialogs.last(), editor.questions.printSetupDialogs.first());
    }
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
