// Commands of the whole editor on the same documents: searching in the
// window the user clicked into, replacing and inserting in UTF-8 pages,
// colours as one undo step, highlighting that leaves the changed state and
// the snapshots alone, the caption given to preview and print, and the page
// check on a UTF-8 page.

#include "character_palette_dialog.h"
#include "check_results.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "recovery.h"
#include "search_dialogs.h"
#include "settings_dialog.h"
#include "test_files.h"
#include "timing.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDirIterator>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A click into the window's text, as the user makes it: the caret goes to
// the start of the text.
void clickInto(TForm1* document) {
    QTest::mouseClick(document->Memo1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
}

// Every snapshot file of every session.
QStringList snapshotFiles() {
    QStringList files;
    QDirIterator it(Recovery::directory(), {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    return files;
}

// The colour dialog's answer: the colour picked, then OK.
std::function<int(QDialog*)> picks(const QColor& colour) {
    return [=](QDialog* dialog) {
        auto* colours = qobject_cast<QColorDialog*>(dialog);
        if (!colours)
            return int(QDialog::Rejected);
        colours->setCurrentColor(colour);
        dialog->accept();
        return dialog->result();
    };
}

// The line (from 1) and column (from 1, in characters) of a place in a text
// with CR LF line ends.
QPair<int, int> lineAndColumn(const QString& text, qsizetype place) {
    const QString before = text.left(place);
    const qsizetype lineEnd = before.lastIndexOf("\r\n");
    const qsizetype lineStart = lineEnd < 0 ? 0 : lineEnd + 2;
    return {int(before.count("\r\n")) + 1, int(place - lineStart) + 1};
}

// How the user sets off a search or a replacement in the dialog in front.
enum class SearchAction { FindNextInFind, F3InFind, FindNextInReplace, F3InReplace, Replace, All };

} // namespace

Q_DECLARE_METATYPE(SearchAction)

class TestCommandsOnDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int files = 0;

    // Opens a file with these bytes through "Ö&ffnen".
    TForm1* openFile(EditorFixture& editor, const QByteArray& bytes, const QString& name = {}) {
        const QString path =
            dir.filePath(name.isEmpty() ? QString("seite%1.htm").arg(++files) : name);
        writeFile(path, bytes);
        editor.questions.fileAnswers.push_back(path);
        editor.choose("FileOpenItem");
        TForm1* document = editor.main->CurrentDocument();
        if (document)
            [&] { QCOMPARE(document->caption(), path); }();
        return document;
    }

    // "&Alle ersetzen" of "a" by "ä", from the start of the text.
    static void replaceEveryAByAUmlaut(EditorFixture& editor, MemoEdit* memo) {
        memo->setSel(0, 0);
        TReplaceDialog* dialog = editor.main->ReplaceDialog1;
        editor.choose("Replace1");
        dialog->FindEdit->setText("a");
        dialog->ReplaceEdit->setText(QString(QChar(0xE4)));
        QTest::mouseClick(dialog->ReplaceAllButton, Qt::LeftButton);
    }

    static TForm1* newDocumentWith(EditorFixture& editor, const QString& text) {
        TForm1* document = editor.newDocument();
        document->Memo1->setText(text);
        document->Memo1->setSel(0, 0);
        return document;
    }

private slots:
    // Two documents, the dialog opened while the second was current, then a
    // click into the first and the dialog in front again: the first is
    // searched and changed, the second stays as it was.
    void searchActsOnTheWindowClickedLast_data() {
        QTest::addColumn<SearchAction>("action");
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<qsizetype>("selStart");
        QTest::addColumn<qsizetype>("selLength");
        const QString first = "Ein Haus und eine Maus";
        const qsizetype maus = first.indexOf("Maus");
        QTest::newRow("Weitersuchen in Suchen")
            << SearchAction::FindNextInFind << first << maus << qsizetype(4);
        QTest::newRow("F3 in Suchen") << SearchAction::F3InFind << first << maus << qsizetype(4);
        QTest::newRow("Weitersuchen in Ersetzen")
            << SearchAction::FindNextInReplace << first << maus << qsizetype(4);
        QTest::newRow("F3 in Ersetzen")
            << SearchAction::F3InReplace << first << maus << qsizetype(4);
        QTest::newRow("Ersetzen selects first")
            << SearchAction::Replace << first << maus << qsizetype(4);
        QTest::newRow("Alle ersetzen")
            << SearchAction::All << QString(first).replace("Maus", "Ratte") << maus + 5
            << qsizetype(0);
    }
    void searchActsOnTheWindowClickedLast() {
        QFETCH(SearchAction, action);
        QFETCH(QString, firstAfter);
        QFETCH(qsizetype, selStart);
        QFETCH(qsizetype, selLength);
        EditorFixture editor;
        TForm1* first = newDocumentWith(editor, "Ein Haus und eine Maus");
        const QString secondText = "Maus und Haus, Maus und Haus";
        TForm1* second = newDocumentWith(editor, secondText);
        QCOMPARE(editor.main->CurrentDocument(), second);

        const bool inReplace =
            action != SearchAction::FindNextInFind && action != SearchAction::F3InFind;
        TSearchDialog* dialog = inReplace ? static_cast<TSearchDialog*>(editor.main->ReplaceDialog1)
                                          : editor.main->FindDialog1;
        editor.choose(inReplace ? "Replace1" : "Find1");
        editor.main->FindDialog1->FindEdit->setText("Maus");
        editor.main->ReplaceDialog1->FindEdit->setText("Maus");
        editor.main->ReplaceDialog1->ReplaceEdit->setText("Ratte");
        QTRY_COMPARE(QApplication::activeWindow(), dialog);

        editor.main->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), editor.main.get());
        clickInto(first);
        QCOMPARE(editor.main->CurrentDocument(), first);
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QCOMPARE(editor.main->CurrentDocument(), first);

        editor.questions.boxAnswers = {BoxAnswer::Ok};
        switch (action) {
        case SearchAction::F3InFind:
        case SearchAction::F3InReplace:
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
            break;
        case SearchAction::FindNextInFind:
        case SearchAction::FindNextInReplace:
            QTest::mouseClick(dialog->FindNextButton, Qt::LeftButton);
            break;
        case SearchAction::Replace:
            QTest::mouseClick(editor.main->ReplaceDialog1->ReplaceButton, Qt::LeftButton);
            break;
        case SearchAction::All:
            QTest::mouseClick(editor.main->ReplaceDialog1->ReplaceAllButton, Qt::LeftButton);
            break;
        }

        QCOMPARE(first->Memo1->text(), firstAfter);
        QCOMPARE(first->Memo1->selStart(), selStart);
        QCOMPARE(first->Memo1->selLength(), selLength);
        QCOMPARE(second->Memo1->text(), secondText);
        QCOMPARE(second->Memo1->selStart(), qsizetype(0));
        QCOMPARE(second->Memo1->selLength(), qsizetype(0));
        QVERIFY(!second->document()->isModified());
        QCOMPARE(editor.main->CurrentDocument(), first);
    }

    // Replace-all in a UTF-8 page is one undo step, not merged with the
    // typing before it, and the page is saved as UTF-8.
    void replaceAllInAUtf8PageIsOneUndoStep() {
        EditorFixture editor;
        TForm1* document = openFile(editor, "<P>Gr\xC3\xBC\xC3\x9F"
                                            "e a\r\na</P>");
        QVERIFY(document);
        MemoEdit* memo = document->Memo1;
        QCOMPARE(document->document()->encoding(), TextEncoding::Utf8);
        memo->setFocus();
        memo->setSel(memo->text().size(), 0);
        QTest::keyClicks(memo, " a");
        const QString before = memo->text();
        replaceEveryAByAUmlaut(editor, memo);
        const QString after = QString::fromUtf8("<P>Grüße ä\r\nä</P> ä");
        EditorFixture::verifyOneUndoStep(memo, before, after);

        editor.choose("FileSaveItem");
        QCOMPARE(readFile(document->caption()), after.toUtf8());
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    // In a UTF-8 page the limit counts UTF-8 bytes: "a" by "ä" adds one byte
    // per occurrence there (none in code page 1252).
    void replaceAllCountsUtf8Bytes_data() {
        QTest::addColumn<int>("spare"); // bytes free before the replacement
        QTest::addColumn<bool>("done");
        QTest::newRow("fits exactly") << 10 << true;
        QTest::newRow("one byte too many") << 9 << false;
        QTest::newRow("well within") << 100 << true;
    }
    void replaceAllCountsUtf8Bytes() {
        QFETCH(int, spare);
        QFETCH(bool, done);
        const QByteArray occurrences(10, 'a');
        QByteArray page = "\xC3\xBC " + occurrences;
        page += QByteArray(MemoEdit::MaxBytes - spare - page.size(), ' ');
        EditorFixture editor;
        TForm1* document = openFile(editor, page);
        QVERIFY(document);
        MemoEdit* memo = document->Memo1;
        QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes - spare);
        const QString before = memo->text();
        replaceEveryAByAUmlaut(editor, memo);
        if (done) {
            QCOMPARE(memo->text(), QString(before).replace('a', QChar(0xE4)));
            QCOMPARE(memo->byteLength(), MemoEdit::MaxBytes - spare + 10);
        } else {
            QCOMPARE(memo->text(), before);
            QVERIFY(!document->document()->isModified());
        }
        QVERIFY(memo->byteLength() <= MemoEdit::MaxBytes);
        QVERIFY(editor.questions.boxes.isEmpty());
    }

    // The palette's entities stay entities in a UTF-8 page, and its signs
    // are saved as UTF-8.
    void paletteInAUtf8Page_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("ä") << 1 << QByteArray("&auml;");
        QTest::newRow("ß") << 7 << QByteArray("&szlig;");
        QTest::newRow("\"") << 8 << QByteArray("&quot");
        QTest::newRow("&") << 9 << QByteArray("&amp;");
        QTest::newRow("<") << 10 << QByteArray("&lt");
        QTest::newRow("£") << 15 << QByteArray("\xC2\xA3");
        QTest::newRow("¥") << 12 << QByteArray("\xC2\xA5");
        QTest::newRow("©") << 14 << QByteArray("\xC2\xA9");
        QTest::newRow("®") << 13 << QByteArray("\xC2\xAE");
    }
    void paletteInAUtf8Page() {
        QFETCH(int, button);
        QFETCH(QByteArray, saved);
        const QByteArray page = "<P>\xC3\xBC";
        EditorFixture editor;
        TForm1* document = openFile(editor, page + "</P>");
        QVERIFY(document);
        QCOMPARE(document->document()->encoding(), TextEncoding::Utf8);
        document->Memo1->setSel(page.size() - 1, 0);
        editor.choose("Sonderzeichen1");
        QTest::mouseClick(editor.main->BtnBottomDlg2->button(button), Qt::LeftButton);
        QCOMPARE(document->Memo1->text(), QString::fromUtf8(page + saved + "</P>"));
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(document->caption()), page + saved + "</P>");
    }

    // Each colour command is one undo step, selection replaced included.
    void colourCommandIsOneUndoStep_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("Farbe") << "Farbe1"
                               << "<FONT color=#A1B2C3> </FONT>";
        QTest::newRow("Farbwert als Hex") << "FarbwertalsHex1"
                                          << "#A1B2C3";
    }
    void colourCommandIsOneUndoStep() {
        QFETCH(QString, item);
        QFETCH(QString, inserted);
        EditorFixture editor;
        TForm1* document = editor.newDocument();
        MemoEdit* memo = document->Memo1;
        memo->setText("");
        memo->setFocus();
        QTest::keyClicks(memo, "rot blau");
        const QString before = memo->text();
        memo->setSel(4, 4);
        editor.questions.dialogAnswers.push_back(picks(QColor(0xA1, 0xB2, 0xC3)));
        editor.choose(qPrintable(item));
        EditorFixture::verifyOneUndoStep(memo, before, "rot " + inserted);
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    // Switching the highlighting of a saved page leaves it unchanged: no
    // mark in the title, no snapshot; typing afterwards does both.
    void highlightingLeavesASavedPageUnchanged_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("code page 1252") << QByteArray("<P>Gr\xFC\xDF"
                                                      "e <B>fett</B>\r\n<!-- x -->");
        QTest::newRow("UTF-8") << QByteArray("<P>Gr\xC3\xBC\xC3\x9F"
                                             "e <B>fett</B>\r\n<!-- x -->");
    }
    void highlightingLeavesASavedPageUnchanged() {
        QFETCH(QByteArray, page);
        QTemporaryDir state;
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        EditorFixture editor;
        TForm1* document = openFile(editor, page);
        QVERIFY(document);
        const QString title = document->windowTitle();
        const int undoSteps = document->Memo1->document()->availableUndoSteps();
        QCheckBox* option = editor.main->TabbedNotebookDlg->switchBox(Switch::Highlight);
        QVERIFY(option->isChecked());

        for (bool on : {false, true}) {
            option->setChecked(on);
            QCoreApplication::processEvents();
            QVERIFY(!document->document()->isModified());
            QVERIFY(!document->isWindowModified());
            QCOMPARE(document->windowTitle(), title);
            QCOMPARE(document->Memo1->document()->availableUndoSteps(), undoSteps);
        }
        // Longer than a snapshot waits after a change.
        QTest::qWait(editorTiming().recoveryIdleMs * 5);
        QCOMPARE(snapshotFiles(), QStringList());

        QVERIFY(document->close());
        QVERIFY(editor.questions.boxes.isEmpty());
        QCOMPARE(readFile(dir.filePath(QString("seite%1.htm").arg(files))), page);

        // The same watch sees a real change.
        TForm1* typed = openFile(editor, page);
        QVERIFY(typed);
        typed->Memo1->setFocus();
        QTest::keyClicks(typed->Memo1, "x");
        QVERIFY(typed->isWindowModified());
        QTRY_COMPARE_WITH_TIMEOUT(snapshotFiles().size(), qsizetype(1), 20000);
        qunsetenv("XDG_STATE_HOME");
    }

    // A saved page changed again: preview and print name it by its caption,
    // never by the window title with its change mark.
    void previewAndPrintUseTheCaption_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain name") << "seite.htm";
        QTest::newRow("name holding the mark") << "a[*]b.htm";
    }
    void previewAndPrintUseTheCaption() {
        QFETCH(QString, name);
        const QString browser = dir.filePath("bin/browser");
        const QString record = dir.filePath("browser.txt");
        QFile::remove(record);
        writeFile(browser,
                  QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(record).toUtf8());
        QVERIFY(
            QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        EditorFixture editor;
        editor.main->TabbedNotebookDlg->Edit1->setText(browser);
        TForm1* document = openFile(editor, "<P>alt</P>", name);
        QVERIFY(document);
        const QString path = dir.filePath(name);
        document->Memo1->setFocus();
        QTest::keyClicks(document->Memo1, "neu");
        QVERIFY(document->isWindowModified());
        QCOMPARE(document->caption(), path);

        QPrinter* used = nullptr;
        const QString pdf = dir.filePath("druck.pdf");
        editor.questions.printAnswers.push_back([&](QPrinter& printer) {
            printer.setOutputFileName(pdf);
            used = &printer;
            return true;
        });
        editor.choose("FilePrintItem");
        QVERIFY(used);
        QCOMPARE(used->docName(), path);

        editor.click("SpeedButton18");
        QCOMPARE(readFile(path), QByteArray("neu<P>alt</P>"));
        QTRY_COMPARE_WITH_TIMEOUT(readFile(record), (path + '\n').toUtf8(), 20000);
        QVERIFY2(editor.questions.unexpected.isEmpty(),
                 qPrintable(editor.questions.unexpected.join(", ")));
    }

    // A selection is hidden while the text has no focus (a found text with
    // the find dialog in front): the selected markup keeps its colours.
    void hiddenSelectionKeepsTheColours() {
        EditorFixture editor;
        MemoEdit* memo = newDocumentWith(editor, "<B>fett</B> und mehr")->Memo1;
        QCoreApplication::processEvents();
        memo->setSel(0, 3);
        memo->clearFocus();
        QVERIFY(!memo->hasFocus());
        QTextCursor from(memo->document());
        QTextCursor to(memo->document());
        to.setPosition(3);
        const QRect tag = memo->cursorRect(from).united(memo->cursorRect(to));
        const QImage shown = memo->viewport()->grab().toImage();
        const QColor selection = memo->palette().color(QPalette::Active, QPalette::Highlight);
        int coloured = 0;
        for (int y = tag.top(); y <= tag.bottom(); ++y)
            for (int x = tag.left(); x <= tag.right(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                QVERIFY(pixel != selection);
                // The tag's blue, not the plain text's grey or black.
                if (pixel.blue() - pixel.red() > 60)
                    ++coloured;
            }
        QVERIFY(coloured > 0);
    }

    // The page check of a UTF-8 page with umlauts before the fault: line and
    // column count characters, and a double click selects the tag.
    void pageCheckOfAUtf8Page_data() {
        QTest::addColumn<QByteArray>("page");
        const QByteArray head = "<HTML>\r\n<HEAD>\r\n<TITLE>\xC3\x9C"
                                "bersicht</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
        const QByteArray tail = "\r\n</BODY>\r\n</HTML>";
        QTest::newRow("UTF-8") << head +
                                      "<P>Gr\xC3\xB6\xC3\x9F"
                                      "e \xC3\xA4\xC3\xB6\xC3\xBC <B clas=\"x\">fett</B>" +
                                      tail;
        QTest::newRow("UTF-8 with mark")
            << "\xEF\xBB\xBF" + head + "<P>\xC3\x84rger <B clas=\"x\">fett</B>" + tail;
        QTest::newRow("three-byte signs")
            << head + "<P>\xE2\x82\xAC\xE2\x80\x93 <B clas=\"x\">fett</B>" + tail;
    }
    void pageCheckOfAUtf8Page() {
        QFETCH(QByteArray, page);
        EditorFixture editor;
        TForm1* document = openFile(editor, page);
        QVERIFY(document);
        QVERIFY(document->document()->encoding() != TextEncoding::Cp1252);
        MemoEdit* memo = document->Memo1;
        const QString text = memo->text();
        const qsizetype tag = text.indexOf("<B clas");
        const QPair<int, int> place = lineAndColumn(text, tag);
        memo->setSel(0, 0);

        editor.choose("Seiteprfen1");
        auto* results = editor.main->findChild<CheckResults*>("CheckResults");
        QVERIFY(results);
        QTreeWidget* list = results->list();
        QTreeWidgetItem* found = nullptr;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (list->topLevelItem(row)->text(3).contains("clas"))
                found = list->topLevelItem(row);
        QVERIFY(found);
        QCOMPARE(found->text(0), QString::number(place.first));
        QCOMPARE(found->text(1), QString::number(place.second));

        QCoreApplication::processEvents();
        const QRect rect = list->visualItemRect(found);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(memo->selStart(), tag);
        QCOMPARE(memo->selText(), QString("<B clas=\"x\">"));
        QCOMPARE(memo->text(), text);
        QVERIFY(!document->document()->isModified());
    }
};

QTEST_MAIN(TestCommandsOnDocuments)
#include "tst_commands_on_documents.moc"
