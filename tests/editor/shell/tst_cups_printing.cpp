// Printing through a real CUPS queue: the PDF printer of cups-pdf, on a
// scheduler that with_cups.sh starts for this test.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "pdf_reading.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

class TestCupsPrinting : public QObject {
    Q_OBJECT
    QString queue;
    QDir output;
    const QString token = QString("cupsprobe%1").arg(QCoreApplication::applicationPid());

    // The PDF files cups-pdf wrote for the job named.
    QStringList outputFiles(const QString& jobToken) const {
        QStringList found;
        for (const QString& name : output.entryList({"*" + jobToken + "*.pdf"}, QDir::Files))
            found.append(output.filePath(name));
        return found;
    }

private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsSet("TAGWRIGHT_CUPS_UNAVAILABLE"))
            QSKIP(qPrintable("no CUPS scheduler for this test: " +
                             qEnvironmentVariable("TAGWRIGHT_CUPS_UNAVAILABLE")));
        queue = qEnvironmentVariable("TAGWRIGHT_CUPS_QUEUE");
        output.setPath(qEnvironmentVariable("TAGWRIGHT_CUPS_OUTPUT"));
        QVERIFY2(!queue.isEmpty(), "run this test through with_cups.sh");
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
        QTRY_COMPARE_WITH_TIMEOUT(pdfLines(pdf), lines, 30000);
        QCOMPARE(pdfPageCount(pdf), 1);
    }

    void cleanupTestCase() {
        for (const QString& file : outputFiles(token))
            QFile::remove(file);
    }
};

QTEST_MAIN(TestCupsPrinting)
#include "tst_cups_printing.moc"
