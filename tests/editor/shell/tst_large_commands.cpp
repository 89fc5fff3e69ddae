// Commands on a large page ("Große Dokumente erlauben" on) beyond typing and
// searching: printing a page of hundreds of pages, reading it again in
// another encoding.

#include "document_form.h"
#include "document.h"
#include "editor_fixture.h"
#include "encoding_menu.h"
#include "file_size_limit.h"
#include "generated_page.h"
#include "memo_edit.h"
#include "pdf_reading.h"
#include "settings_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// About a hundred printed pages.
constexpr qsizetype kPageBytes = 256 * 1024;

TForm1* largeDocument(EditorFixture& editor, const QString& text) {
    editor.main->TabbedNotebookDlg->switchBox(Switch::LargeDocuments)->setChecked(true);
    TForm1* document = editor.newDocument();
    document->Memo1->setText(text);
    return document;
}

// "&Drucken" into the PDF file.
void printInto(EditorFixture& editor, const QString& fileName) {
    editor.questions.printAnswers.push_back([=](QPrinter& printer) {
        printer.setOutputFileName(fileName);
        return true;
    });
    editor.choose("FilePrintItem");
}

QString status(EditorFixture& editor) {
    return editor.main->findChild<QLabel*>("Panel1")->text();
}

// What the status field shows each time the window is painted, while it
// lives.
class StatusWatch {
public:
    explicit StatusWatch(EditorFixture& editor) : editor_(editor) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (shown.isEmpty() || shown.last() != status(editor_))
                shown.append(status(editor_));
        });
        timer_.start();
    }
    QStringList shown;

private:
    EditorFixture& editor_;
    QTimer timer_;
};

QByteArray contentsOf(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLargeCommands : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // The window is painted while a long print works, and tells how far it
    // is; every line reaches the file.
    void printingShowsHowFarItIs_data() {
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("into a new file") << false;
        QTest::newRow("over a file printed before") << true;
    }
    void printingShowsHowFarItIs() {
        QFETCH(bool, fileBefore);
        // The rights the file has afterwards: those of a new file, or those
        // the file printed before had.
        const QString fileName = dir.filePath(QString("lang%1.pdf").arg(fileBefore));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        if (fileBefore)
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QFile::Permissions rights = file.permissions();
        if (!fileBefore)
            QVERIFY(file.remove());
        EditorFixture editor;
        // Progress from the start, so that a quick machine shows it as often
        // as a slow one.
        EditorTiming timing = editorTiming();
        timing.searchProgressMs = 0;
        setEditorTiming(timing);
        const QString page = generated_page::page(kPageBytes);
        largeDocument(editor, page);
        QStringList shown;
        {
            const StatusWatch watch(editor);
            printInto(editor, fileName);
            shown = watch.shown;
        }

        QVERIFY2(editor.questions.boxes.isEmpty(), qPrintable(editor.questions.boxes.value(0).text));
        QCOMPARE(status(editor), QString());
        const QRegularExpression progress("^Drucke\\.\\.\\. (\\d+) %$");
        QList<int> percents;
        for (const QString& text : shown)
            if (const QRegularExpressionMatch match = progress.match(text); match.hasMatch())
                percents.append(match.captured(1).toInt());
        QVERIFY2(percents.size() >= 2, qPrintable(shown.join(" | ")));
        QVERIFY2(std::is_sorted(percents.begin(), percents.end()), qPrintable(shown.join(" | ")));
        QVERIFY(percents.last() <= 100);

        const int pages = pdfPageCount(fileName);
        QVERIFY2(pages > 20, qPrintable(QString::number(pages)));
        QVERIFY(pdfLines(fileName, 1).join(' ').contains("DOCTYPE"));
        QVERIFY(pdfLines(fileName, pages).join(' ').contains("</HTML>"));
        QCOMPARE(QFile::permissions(fileName), rights);
    }

    // "Neu laden als ..." of a large page: the window tells that it works
    // before it reads, and the text comes back whole in each encoding.
    void reloadingInAnotherEncodingShowsThatItWorks_data() {
        QTest::addColumn<QByteArray>("encoding");
        for (const char* encoding : {"UTF-8", "Shift_JIS", "windows-1252"})
            QTest::newRow(encoding) << QByteArray(encoding);
    }
    void reloadingInAnotherEncodingShowsThatItWorks() {
        QFETCH(QByteArray, encoding);
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->switchBox(Switch::LargeDocuments)->setChecked(true);
        const QString page = generated_page::page(kPageBytes);
        const QString fileName = dir.filePath("neu.htm");
        {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(page.toLatin1());
        }
        TForm1* document = editor.open(fileName);
        QStringList shown;
        {
            const StatusWatch watch(editor);
            editor.main->findChild<EncodingMenu*>()->reloadAs(encoding);
            shown = watch.shown;
        }
        QVERIFY2(editor.questions.boxes.isEmpty(), qPrintable(editor.questions.boxes.value(0).text));
        QCOMPARE(shown.value(0), QString("Öffne Datei..."));
        QCOMPARE(status(editor), QString());
        QCOMPARE(document->document()->encoding().name, encoding);
        QCOMPARE(document->Memo1->text(), page);
    }

    // A job that cannot be written whole (the disk full) is told and leaves
    // no part of a file: neither a new one nor over the file printed before.
    void printingThatCannotBeWrittenWholeLeavesNoPart_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("no file before") << QByteArray();
        QTest::newRow("a file printed before") << QByteArray("%PDF-1.4 vorher\n%%EOF\n");
    }
    void printingThatCannotBeWrittenWholeLeavesNoPart() {
        QFETCH(QByteArray, before);
        EditorFixture editor;
        largeDocument(editor, generated_page::page(kPageBytes));
        QTemporaryDir folder;
        const QString fileName = folder.filePath("voll.pdf");
        if (!before.isEmpty()) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        editor.questions.boxAnswers.push_back(BoxAnswer::Ok);
        {
            const FileSizeLimit full(32 * 1024);
            printInto(editor, fileName);
        }
        QCOMPARE(editor.questions.boxes.size(), 1);
        const MessageBoxRequest& box = editor.questions.boxes.first();
        QCOMPARE(box.icon, BoxIcon::Stop);
        QCOMPARE(box.text, QString("Der Druckauftrag für %1 ist fehlgeschlagen.").arg(fileName));
        QCOMPARE(contentsOf(fileName), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 before.isEmpty() ? QStringList() : QStringList{"voll.pdf"});
    }
};

QTEST_MAIN(TestLargeCommands)
#include "tst_large_commands.moc"
