// The settings page "&Erweitert": the options beyond the original program,
// stored under [Erweitert] in tagwr.ini and read back.

#include "advanced_page.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"
#include "options.h"
#include "settings.h"
#include "settings_dialog.h"
#include "test_files.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Switch)

namespace {

QByteArray readOptions() {
    return readFile(optionsFilePath());
}

// The lines of one section of the options file, as written.
QByteArrayList sectionLines(const QByteArray& file, const QByteArray& section) {
    QByteArrayList lines;
    bool inside = false;
    for (const QByteArray& line : file.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith('['))
            inside = text == '[' + section + ']';
        else if (inside && !text.isEmpty())
            lines.append(text);
    }
    return lines;
}

// The access key of a text with "&", upper-cased; 0 without one.
QChar accessKey(const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QChar() : QChar(key[0].key()).toUpper();
}

// Every text with an access key that can be used while the page is shown:
// the page's own controls, the tab captions and the buttons below.
QStringList accessKeyTexts(TTabbedNotebookDlg* dialog, QWidget* page) {
    QStringList texts;
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        texts.append(button->text());
    for (QLabel* label : page->findChildren<QLabel*>())
        texts.append(label->text());
    for (QGroupBox* box : page->findChildren<QGroupBox*>())
        texts.append(box->title());
    for (int i = 0; i < dialog->TabbedNotebook1->count(); ++i)
        texts.append(dialog->TabbedNotebook1->tabText(i));
    texts.append(dialog->BitBtn1->text());
    texts.append(dialog->BitBtn3->text());
    return texts;
}

} // namespace

class TestAdvancedPage : public QObject {
    Q_OBJECT
private slots:
    void init() { QFile::remove(optionsFilePath()); }

    void pageComesAfterOptions() {
        EditorFixture editor;
        QTabWidget* notebook = editor.main->TabbedNotebookDlg->TabbedNotebook1;
        QCOMPARE(notebook->count(), 2);
        QCOMPARE(notebook->tabText(0), QString("&Optionen"));
        QCOMPARE(notebook->tabText(1), QString("&Erweitert"));
        QCOMPARE(notebook->widget(1), editor.main->TabbedNotebookDlg->Erweitert);
        // The highlighting box has left the page "&Optionen".
        QCOMPARE(editor.main->TabbedNotebookDlg->switchBox(Switch::Highlight)->parent(),
                 notebook->widget(1));
    }

    // What the page shows before any options file is read.
    void designStates() {
        EditorFixture editor;
        AdvancedPage* page = editor.main->TabbedNotebookDlg->Erweitert;
        QCOMPARE(page->switchBox(Switch::Highlight)->text(), QString("&Syntax hervorheben"));
        QVERIFY(page->switchBox(Switch::Highlight)->isChecked());
        QCOMPARE(page->switchBox(Switch::KeepLineEnds)->text(),
                 QString("&Zeilenenden der Datei beibehalten"));
        QVERIFY(!page->switchBox(Switch::KeepLineEnds)->isChecked());
        QComboBox* encoding = page->choiceBox(Choice::NewDocumentEncoding);
        QCOMPARE(encoding->currentText(), QString("Windows-1252"));
        QCOMPARE(encoding->count(), 2);
        QCOMPARE(encoding->itemText(1), QString("UTF-8"));
        auto* label = qobject_cast<QLabel*>(page->findChildren<QLabel*>().value(0));
        QVERIFY(label);
        QCOMPARE(label->text(), QString("&Kodierung neuer Dokumente:"));
        QCOMPARE(label->buddy(), encoding);
        // No switch of the page "&Optionen" stands here.
        QVERIFY(!page->switchBox(Switch::WordWrap));
    }

    // On the page "&Erweitert", with the tabs and the buttons below, every
    // access key stands once, so Alt with the letter reaches exactly one
    // control; options added to the page must pick a free letter.
    void accessKeysAreFree() {
        EditorFixture editor;
        TTabbedNotebookDlg* dialog = editor.main->TabbedNotebookDlg;
        QMap<QChar, QString> owners;
        for (const QString& text : accessKeyTexts(dialog, dialog->Erweitert)) {
            const QChar key = accessKey(text);
            // Every option of the page has a key ("OK" has none).
            QVERIFY2(!key.isNull() || text == "OK", qPrintable(text));
            if (key.isNull())
                continue;
            QVERIFY2(!owners.contains(key),
                     qPrintable(QString("\"%1\" und \"%2\"").arg(owners.value(key), text)));
            owners.insert(key, text);
        }
        // On the page "&Optionen" the help button's key is its own again.
        QCOMPARE(accessKeyTexts(dialog, dialog->TabbedNotebook1->widget(0))
                     .filter(QRegularExpression("&[Hh]"))
                     .size(),
                 1);
    }

    // The dialog keeps its original size: every control of the page stands
    // inside the page with its whole text shown, none over another.
    void everyControlShowsWholly() {
        EditorFixture editor;
        TTabbedNotebookDlg* dialog = editor.main->TabbedNotebookDlg;
        dialog->TabbedNotebook1->setCurrentWidget(dialog->Erweitert);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QRect page = dialog->Erweitert->rect();
        const QList<QWidget*> controls =
            dialog->Erweitert->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QVERIFY(controls.size() > 2);
        for (QWidget* control : controls) {
            const QString name = control->objectName();
            const QRect place = control->geometry();
            QVERIFY2(page.contains(place), qPrintable(name));
            QVERIFY2(place.width() >= control->sizeHint().width(), qPrintable(name));
            QVERIFY2(place.height() >= control->sizeHint().height(), qPrintable(name));
            for (QWidget* other : controls)
                QVERIFY2(other == control || !place.intersects(other->geometry()),
                         qPrintable(name + " / " + other->objectName()));
        }
        dialog->hide();
    }

    // Each option as stored at OK, and as a later run reads it back.
    void storedAndReadBack_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("highlighting off") << "Hervorheben" << QByteArray("Hervorheben=0");
        QTest::newRow("line ends kept")
            << "ZeilenendenBeibehalten" << QByteArray("ZeilenendenBeibehalten=1");
        QTest::newRow("new documents in UTF-8")
            << "KodierungNeuerDokumente" << QByteArray("KodierungNeuerDokumente=utf-8");
    }
    void storedAndReadBack() {
        QFETCH(QString, option);
        QFETCH(QByteArray, stored);
        writeFile(optionsFilePath(), "[Optionen]\r\nSichern=1\r\n");
        auto turnOver = [&](AdvancedPage* page) {
            if (auto* box = page->findChild<QCheckBox*>(option))
                box->setChecked(!box->isChecked());
            else if (auto* list = page->findChild<QComboBox*>(option))
                list->setCurrentIndex(1 - list->currentIndex());
            else
                QFAIL("no control of that name");
        };
        auto state = [&](AdvancedPage* page) {
            if (auto* box = page->findChild<QCheckBox*>(option))
                return box->isChecked() ? 1 : 0;
            return page->findChild<QComboBox*>(option)->currentIndex();
        };
        int changed = 0;
        {
            EditorFixture editor;
            AdvancedPage* page = editor.main->TabbedNotebookDlg->Erweitert;
            const int before = state(page);
            turnOver(page);
            changed = state(page);
            QVERIFY(changed != before);
            editor.main->TabbedNotebookDlg->BitBtn1->click();
        }
        const QByteArrayList advanced = sectionLines(readOptions(), kAdvancedSection);
        QVERIFY2(advanced.contains(stored), readOptions().constData());
        // Everything of the page is under [Erweitert], nothing under [Optionen].
        for (const QByteArray& line : sectionLines(readOptions(), "Optionen"))
            QVERIFY2(!line.startsWith(option.toLatin1()), line.constData());
        EditorFixture again;
        QCOMPARE(state(again.main->TabbedNotebookDlg->Erweitert), changed);
    }

    // The highlighting key stood under [Optionen] before the page existed:
    // it is read there when [Erweitert] does not have it, and moves there at
    // the next OK.
    void formerHighlightingKey_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("ticked");
        const QByteArray saved = "[Optionen]\r\nSichern=1\r\n";
        QTest::newRow("only the former key, off") << saved + "Hervorheben=0\r\n" << false;
        QTest::newRow("only the former key, on") << saved + "Hervorheben=1\r\n" << true;
        QTest::newRow("the new key wins")
            << saved + "Hervorheben=1\r\n[Erweitert]\r\nHervorheben=0\r\n"
            << false;
        QTest::newRow("the new key wins, on")
            << saved + "Hervorheben=0\r\n[Erweitert]\r\nHervorheben=1\r\n"
            << true;
        QTest::newRow("neither: on") << saved << true;
    }
    void formerHighlightingKey() {
        QFETCH(QByteArray, file);
        QFETCH(bool, ticked);
        writeFile(optionsFilePath(), file);
        {
            EditorFixture editor;
            QCOMPARE(editor.main->settings().isOn(Switch::Highlight), ticked);
            editor.main->TabbedNotebookDlg->BitBtn1->click();
        }
        const QByteArray written = readOptions();
        QVERIFY2(!sectionLines(written, "Optionen").contains("Hervorheben=0") &&
                     !sectionLines(written, "Optionen").contains("Hervorheben=1"),
                 written.constData());
        QVERIFY2(sectionLines(written, kAdvancedSection)
                     .contains(ticked ? "Hervorheben=1" : "Hervorheben=0"),
                 written.constData());
        EditorFixture again;
        QCOMPARE(again.main->settings().isOn(Switch::Highlight), ticked);
    }

    void choiceValues_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("utf-8") << QByteArray("utf-8") << int(NewDocumentsInUtf8);
        QTest::newRow("any case") << QByteArray("UTF-8") << int(NewDocumentsInUtf8);
        QTest::newRow("windows-1252") << QByteArray("Windows-1252") << int(NewDocumentsInCp1252);
        QTest::newRow("unknown gives the default")
            << QByteArray("koi8-r") << int(NewDocumentsInCp1252);
        QTest::newRow("empty gives the default") << QByteArray("") << int(NewDocumentsInCp1252);
    }
    void choiceValues() {
        QFETCH(QByteArray, value);
        QFETCH(int, index);
        writeFile(optionsFilePath(),
                  "[Optionen]\r\nSichern=1\r\n[Erweitert]\r\nKodierungNeuerDokumente=" + value +
                      "\r\n");
        EditorFixture editor;
        QCOMPARE(editor.main->settings().choice(Choice::NewDocumentEncoding), index);
        QCOMPARE(editor.main->TabbedNotebookDlg->Erweitert->choiceBox(Choice::NewDocumentEncoding)
                     ->currentIndex(),
                 index);
    }

    // Options that are not saved are not read: the page keeps its design.
    void notReadWithoutSichern() {
        writeFile(optionsFilePath(),
                  "[Optionen]\r\nSichern=0\r\n[Erweitert]\r\nHervorheben=0\r\n"
                  "ZeilenendenBeibehalten=1\r\nKodierungNeuerDokumente=utf-8\r\n");
        EditorFixture editor;
        const Settings& settings = editor.main->settings();
        QVERIFY(settings.isOn(Switch::Highlight));
        QVERIFY(!settings.isOn(Switch::KeepLineEnds));
        QCOMPARE(settings.choice(Choice::NewDocumentEncoding), int(NewDocumentsInCp1252));
    }

    // The encoding of new documents: what a typed "ä" becomes in the file.
    void newDocumentEncoding_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("Windows-1252") << int(NewDocumentsInCp1252) << QByteArray("\xE4");
        QTest::newRow("UTF-8") << int(NewDocumentsInUtf8) << QByteArray("\xC3\xA4");
    }
    void newDocumentEncoding() {
        QFETCH(int, index);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        EditorFixture editor;
        editor.main->settings().setOn(Switch::Skeleton, false);
        editor.main->TabbedNotebookDlg->Erweitert->choiceBox(Choice::NewDocumentEncoding)
            ->setCurrentIndex(index);
        TForm1* document = editor.newDocument();
        document->Memo1->insertInPlaceOfSelection(QString::fromUtf8("ä"));
        const QString path = dir.filePath("neu.htm");
        editor.questions.fileAnswers = {path};
        editor.choose("FileSaveItem");
        QCOMPARE(readFile(path), saved);
    }
};

QTEST_MAIN(TestAdvancedPage)
#include "tst_advanced_page.moc"
