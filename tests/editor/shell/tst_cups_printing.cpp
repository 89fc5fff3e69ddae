// Printing through a real CUPS queue: the PDF printer of cups-pdf, on a
// scheduler that with_cups.sh starts for this test.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "pdf_reading.h"

#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

// Drives the editor's save and print commands against two CUPS queues and checks what comes out: a
// PDF with the document's lines from one, an error box from the other. The queue names and the
// output folder come from environment variables read in initTestCase(), so the other slots depend
// on it. Answers to dialogs are queued in editor.questions before the command that asks. The
// process id in token ties each job to its files.
class TestCupsPrinting : public QObject {
    Q_OBJECT
    QString queue;
    QString rejectingQueue;
    QDir output;
    const QString token = QString("cupsprobe%1").arg(QCoreApplication::applicationPid());

    // The PDF files cups-pdf wrote for the job named.
    QStringList outputFiles(const QString& jobToken) const {
        QStringList found;
        // The pattern has a star on both sides of the job's name, so text added before or after it
        // does no harm. The folder is read again at each call, so callers can poll.
        for (const QString& name : output.entryList({"*" + jobToken + "*.pdf"}, QDir::Files))
            found.append(output.filePath(name));
        return found;
    }

private slots:
    void initTestCase() {
        // A skip here skips every test function, so a machine without a scheduler reports no
        // failure.
        if (qEnvironmentVariableIsSet("TAGWRIGHT_CUPS_UNAVAILABLE"))
            QSKIP(qPrintable("no CUPS scheduler for this test: " +
                             qEnvironmentVariable("TAGWRIGHT_CUPS_UNAVAILABLE")));
        queue = qEnvironmentVariable("TAGWRIGHT_CUPS_QUEUE");
        rejectingQueue = qEnvironmentVariable("TAGWRIGHT_CUPS_REJECTING_QUEUE");
        output.setPath(qEnvironmentVariable("TAGWRIGHT_CUPS_OUTPUT"));
        QVERIFY2(!queue.isEmpty() && !rejectingQueue.isEmpty(),
                 "run this test through with_cups.sh");
    }

    void queueIsOffered() {
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(", ")));
    }

    void documentPrintedThroughTheQueue() {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(token + ".htm");
        const QStringList lines = {"<HTML>", "Gedruckt über CUPS", "</HTML>"};

        EditorFixture editor;
        TForm1* document = editor.newDocument();
        document->Memo1->setText(lines.join("\r\n"));
        editor.questions.fileAnswers.push_back(fileName);
        editor.choose("FileSaveItem");
        QCOMPARE(document->caption(), fileName);

        // Stands in for the print dialog; true accepts it. With PdfFormat Qt would write a file by
        // itself and the queue would get no job.
        editor.questions.printAnswers.push_back([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(queue);
            return true;
        });
        editor.choose("FilePrintItem");
        QVERIFY(editor.questions.unexpected.isEmpty());
        QVERIFY(editor.questions.boxes.isEmpty());

        // cups-pdf names its file after the job, which bears the document's name.
        QTRY_VERIFY_WITH_TIMEOUT(!outputFiles(token).isEmpty(), 60000);
        const QString pdf = outputFiles(token).first();
        // The file can be seen before it is complete, so its text is read again until all lines
        // match.
        QTRY_COMPARE_WITH_TIMEOUT(pdfLines(pdf), lines, 30000);
        QCOMPARE(pdfPageCount(pdf), 1);
    }

    // A queue that rejects jobs: the job is lost, and the user is told why,
    // in the system's words, as for any failed job.
    void aJobTheQueueRefusesIsReported() {
        // Begins with token, so outputFiles(token) finds such files too and cleanupTestCase()
        // needs no second pattern.
        const QString refusedToken = token + "abgelehnt";
        QTemporaryDir dir;
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        document->Memo1->setText("Abgelehnt");
        editor.questions.fileAnswers.push_back(dir.filePath(refusedToken + ".htm"));
        editor.choose("FileSaveItem");
        editor.questions.printAnswers.push_back([&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(rejectingQueue);
            return true;
        });
        editor.questions.boxAnswers.push_back(BoxAnswer::Ok);
        editor.choose("FilePrintItem");
        QVERIFY(editor.questions.unexpected.isEmpty());
        QCOMPARE(editor.questions.boxes.size(), 1);
        const MessageBoxRequest& box = editor.questions.boxes.first();
        QCOMPARE(box.caption, QString("Tagwright"));
        QCOMPARE(box.icon, BoxIcon::Stop);
        const QString failed = "Der Druckauftrag für " + rejectingQueue + " ist fehlgeschlagen: ";
        // The reason is the system's and varies, so only its shape is checked: at least one
        // character after the prefix, then exactly one full stop. A bare "." after the prefix has
        // size failed.size() + 1 and does not pass.
        QVERIFY2(box.text.startsWith(failed) && box.text.size() > failed.size() + 1 &&
                     box.text.endsWith('.') && !box.text.endsWith(".."),
                 qPrintable(box.text));
        QCOMPARE(editor.main->findChild<QLabel*>("Panel1")->text(), QString("Drucke..."));
        QVERIFY(outputFiles(refusedToken).isEmpty());
    }

    void cleanupTestCase() {
        for (const QString& file : outputFiles(token))
            QFile::remove(file);
    }
};

QTEST_MAIN(TestCupsPrinting)
#include "tst_cups_printing.moc"
