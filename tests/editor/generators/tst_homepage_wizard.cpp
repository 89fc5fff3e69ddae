// The homepage wizard: the page it writes into a new document, its paging
// buttons and what it keeps between showings.

#include "document_form.h"
#include "editor_fixture.h"
#include "homepage_wizard.h"
#include "inserted_pieces.h"
#include "memo_edit.h"
#include "settings_dialog.h"
#include "wizard_pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <functional>

namespace {

using Action = std::function<void(TForm7*)>;

// Answers the next showing of the wizard with the given action, which must
// close it.
void answerWizard(EditorFixture& editor, Action act) {
    // The action is captured by value because this function returns before the wizard opens. The
    // queued callback runs later, when a menu item or tool button brings the dialog up, so a test
    // queues its answer first and opens the wizard afterwards.
    editor.questions.dialogAnswers.push_back([act](QDialog* dialog) {
        auto* wizard = qobject_cast<TForm7*>(dialog);
        // Any other kind of dialog makes the cast give null and is answered with Rejected, without
        // running the action.
        if (!wizard)
            return int(QDialog::Rejected);
        act(wizard);
        // The action has closed the wizard by now, so result() holds the code it was closed with.
        return wizard->result();
    });
}

// value(i) gives an empty string past the end of the list, so a short list clears the remaining
// fields: {"T"} sets Edit1 to "T" and empties the other three.
void fill(TForm7* wizard, const QStringList& texts) {
    QLineEdit* fields[] = {wizard->Edit1, wizard->Edit2, wizard->Edit3, wizard->Edit4};
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(texts.value(i));
}

void click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Generates the page from the given field texts through "&Homepage Assistent":
// fills in the form on the second page and presses "&Erzeugen!" on the last.
void generate(EditorFixture& editor, const QStringList& texts) {
    // Two presses of BitBtn1 lead from page 0 over page 1 to page 2, so this sequence fits a
    // wizard that stands on its first page. Since the page carries over between showings, a second
    // generation in the same fixture needs an answer of its own, as in
    // generatingTwiceMakesTwoDocuments().
    answerWizard(editor, [texts](TForm7* wizard) {
        click(wizard->BitBtn1);
        fill(wizard, texts);
        click(wizard->BitBtn1);
        click(wizard->BitBtn5);
    });
    editor.choose("HomepageAssistent1");
}

// Returns the page as the five pieces in which it is inserted; joined, they are the whole document
// text. The four texts go in without any escaping. The last piece has no line break at its end, so
// the caret ends up directly behind "</HTML>".
QStringList pageFor(const QString& title, const QString& heading, const QString& subtitle,
                    const QString& greeting) {
    return {"<HTML>\r\n<HEAD>\r\n<TITLE>" + title + "</TITLE>\r\n</HEAD>\r\n",
            "\r\n<BODY>\r\n<HR><CENTER><H1>" + heading + "</H1></CENTER> <BR>\r\n",
            "<CENTER><H3>" + subtitle + "</H3></CENTER><HR> <BR>\r\n",
            "<B>" + greeting + "</B> <BR>\r\n{hier kommt der Text hin!}\r\n",
            "\r\n\r\n<HR></BODY>\r\n</HTML>"};
}

// The page, the state of "&Weiter" and the state of "&Zurück".
struct PagingState {
    // Zero-based index into Notebook1, so 2 is the last page.
    int page;
    bool forward;
    bool back;
};

// Checks page and buttons together, so that a failure message shows the whole state next to the
// name of the step. QVERIFY2 returns from this helper alone: after a failure the calling action
// still goes on and gets to close the wizard.
void comparePaging(TForm7* wizard, PagingState expected, const char* step) {
    const PagingState shown{wizard->Notebook1->currentIndex(), wizard->BitBtn1->isEnabled(),
                            wizard->BitBtn2->isEnabled()};
    QVERIFY2(shown.page == expected.page && shown.forward == expected.forward &&
                 shown.back == expected.back,
             qPrintable(QString("%1: page %2, Weiter %3, Zurück %4")
                            .arg(step)
                            .arg(shown.page)
                            .arg(shown.forward)
                            .arg(shown.back)));
}

// New documents start empty unless a test asks for the skeleton.
void newDocumentsEmpty(EditorFixture& editor) {
    // Must run before the document is created. With the box checked, a new document also contains
    // kHtmlSkeleton, and comparisons with the bare page would fail.
    editor.main->TabbedNotebookDlg->CheckBox2->setChecked(false);
}

// Needed before a test relies on the keyboard focus: QApplication::focusWidget() is null as long
// as no window of the application is active.
void activate(TForm7* wizard) {
    QApplication::setActiveWindow(wizard);
    QVERIFY(QTest::qWaitForWindowActive(wizard));
}

} // namespace

// Each slot builds its own EditorFixture and reaches the wizard through that fixture's main form,
// so the page and texts that the wizard keeps between showings do not pass from one test to the
// next. Slots ending in _data supply the rows for the slot of the same name, which runs once per
// row.
class TestHomepageWizard : public QObject {
    Q_OBJECT

private slots:
    void generatedPage_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("all fields empty") << QStringList{"", "", "", ""};
        QTest::newRow("plain texts")
            << QStringList{"Meine Seite", "Willkommen", "bei mir zu Hause", "Hallo"};
        QTest::newRow("markup goes in unchanged")
            << QStringList{"A & B", "<I>Kursiv</I>", "&lt; heißt <", "Grüß & Gott"};
        // These lengths are exactly the limits that fieldsAndLabels() finds by typing: 30, 30, 35
        // and 30. Longer texts would be cut by the fields and no longer match the expected page.
        QTest::newRow("longest texts")
            << QStringList{QString(30, 't'), QString(30, 'h'), QString(35, 'u'), QString(30, 'g')};
    }
    void generatedPage() {
        QFETCH(QStringList, texts);
        EditorFixture editor;
        newDocumentsEmpty(editor);
        // Created before the wizard runs, to catch the first piece, and declared after the
        // fixture, so it is destroyed first and disconnects while the main form still exists.
        InsertedPieces inserted(*editor.main);
        generate(editor, texts);
        const QStringList expected = pageFor(texts[0], texts[1], texts[2], texts[3]);
        QCOMPARE(inserted.pieces, expected);
        // No document was open before, so the one counted here was made by the wizard itself.
        QCOMPARE(editor.main->documents().size(), 1);
        TForm1* document = editor.main->CurrentDocument();
        QCOMPARE(document->caption(), QString(kUntitled));
        QCOMPARE(document->Memo1->text(), expected.join(""));
        // Positions count each line break as two characters, CR and LF, just as the joined string
        // does.
        QCOMPARE(document->Memo1->selStart(), qsizetype(expected.join("").size()));
        QVERIFY(inserted.clipboardRestored());
        QVERIFY(!editor.main->Form7->isVisible());
    }

    // Each field's label leads to its field, but the greeting's leads nowhere.
    void labelsLeadToTheirFields_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field"); // empty: none
        QTest::newRow("Titel") << "Label7" << "Edit1";
        QTest::newRow("Überschrift") << "Label8" << "Edit2";
        QTest::newRow("Untertitel") << "Label9" << "Edit3";
        QTest::newRow("Begrüßungswort") << "Label10" << "";
    }
    void labelsLeadToTheirFields() {
        QFETCH(QString, label);
        QFETCH(QString, field);
        EditorFixture editor;
        auto* shown = editor.main->Form7->findChild<QLabel*>(label);
        QVERIFY(shown);
        // A label without a buddy gives a null QString, which compares equal to the empty name in
        // the "Begrüßungswort" row.
        QCOMPARE(shown->buddy() ? shown->buddy()->objectName() : QString(), field);
    }

    // The page arrives in five insertions, yet a single undo has to take the document from the
    // full page back to the empty text.
    void pageIsOneUndoStep() {
        EditorFixture editor;
        newDocumentsEmpty(editor);
        generate(editor, {"Titel", "Kopf", "Unterzeile", "Hallo"});
        MemoEdit* memo = editor.main->CurrentDocument()->Memo1;
        const QString page = pageFor("Titel", "Kopf", "Unterzeile", "Hallo").join("");
        EditorFixture::verifyOneUndoStep(memo, "", page);
    }

    void emptyFieldsGiveEmptyElements() {
        EditorFixture editor;
        newDocumentsEmpty(editor);
        generate(editor, {"", "", "", ""});
        // Splitting at the line breaks makes the blank lines visible. The two before "<HR></BODY>"
        // come from three breaks in a row: one ends the fourth piece and two begin the fifth.
        const QStringList lines = editor.memo()->text().split("\r\n");
        const QStringList expected{"<HTML>",
                                   "<HEAD>",
                                   "<TITLE></TITLE>",
                                   "</HEAD>",
                                   "",
                                   "<BODY>",
                                   "<HR><CENTER><H1></H1></CENTER> <BR>",
                                   "<CENTER><H3></H3></CENTER><HR> <BR>",
                                   "<B></B> <BR>",
                                   "{hier kommt der Text hin!}",
                                   "",
                                   "",
                                   "<HR></BODY>",
                                   "</HTML>"};
        QCOMPARE(lines, expected);
    }

    void skeletonFollowsThePage() {
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->CheckBox2->setChecked(true);
        generate(editor, {"T", "H", "U", "G"});
        // The page stands in front of the skeleton, and the skeleton remains whole behind it.
        QCOMPARE(editor.memo()->text(), pageFor("T", "H", "U", "G").join("") + kHtmlSkeleton);
    }

    void generatingTwiceMakesTwoDocuments() {
        EditorFixture editor;
        newDocumentsEmpty(editor);
        TForm1* older = editor.newDocument();
        // Gives the open document a text of its own, to show at the end that the wizard wrote into
        // new documents and left this one alone.
        older->Memo1->setText("alt");
        generate(editor, {"Titel", "Kopf", "Unter", "Gruß"});
        TForm1* first = editor.main->CurrentDocument();
        // The second time, the wizard opens on its last page with the texts
        // of the first time; only "&Erzeugen!" is pressed.
        answerWizard(editor, [](TForm7* wizard) {
            QCOMPARE(wizard->Notebook1->currentIndex(), 2);
            QCOMPARE(wizard->Edit1->text(), QString("Titel"));
            click(wizard->BitBtn5);
        });
        // The tool button opens the same wizard as the menu item, with the page and texts left
        // from the first run.
        editor.click("SpeedButton21");
        TForm1* second = editor.main->CurrentDocument();
        QCOMPARE(editor.main->documents().size(), 3);
        QVERIFY(second != first && first != older);
        const QString page = pageFor("Titel", "Kopf", "Unter", "Gruß").join("");
        QCOMPARE(first->Memo1->text(), page);
        QCOMPARE(second->Memo1->text(), page);
        QCOMPARE(older->Memo1->text(), QString("alt"));
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    // The buttons' states do not follow from the page alone. Arriving on the last page leaves
    // "&Weiter" enabled; it goes grey at the next press, which finds no further page. "&Zurück"
    // behaves the same way on the first page. A press that does turn the page leaves both enabled.
    void paging() {
        EditorFixture editor;
        answerWizard(editor, [](TForm7* wizard) {
            comparePaging(wizard, {0, true, true}, "at start");
            click(wizard->BitBtn2);
            comparePaging(wizard, {0, true, false}, "first Zurück on the first page");
            click(wizard->BitBtn1);
            comparePaging(wizard, {1, true, true}, "Weiter");
            click(wizard->BitBtn1);
            comparePaging(wizard, {2, true, true}, "Weiter to the last page");
            click(wizard->BitBtn1);
            comparePaging(wizard, {2, false, true}, "first Weiter on the last page");
            click(wizard->BitBtn2);
            comparePaging(wizard, {1, true, true}, "Zurück from the last page");
            click(wizard->BitBtn1);
            // The first of these two presses moves from page 1 to page 2, the second has nowhere
            // to go and disables the button.
            click(wizard->BitBtn1);
            comparePaging(wizard, {2, false, true}, "to the end again");
            click(wizard->BitBtn3);
        });
        editor.choose("HomepageAssistent1");
        // Closing with BitBtn3 creates no document.
        QVERIFY(editor.main->documents().isEmpty());
        // The page and the buttons' states carry over to the next opening.
        answerWizard(editor, [](TForm7* wizard) {
            comparePaging(wizard, {2, false, true}, "opened again");
            QTest::keyClick(wizard, Qt::Key_Escape);
        });
        editor.choose("HomepageAssistent1");
        QVERIFY(!editor.main->Form7->isVisible());
        QVERIFY(editor.main->documents().isEmpty());
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    void enterActsAsWeiter() {
        EditorFixture editor;
        answerWizard(editor, [](TForm7* wizard) {
            activate(wizard);
            // The key goes to whichever widget has the focus, as it would for a user, so this also
            // depends on where the wizard puts the focus when it opens.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            comparePaging(wizard, {1, true, true}, "Enter on the first page");
            wizard->Edit2->setFocus();
            QTest::keyClicks(wizard->Edit2, "Kopf");
            QTest::keyClick(wizard->Edit2, Qt::Key_Return);
            comparePaging(wizard, {2, true, true}, "Enter in a field");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
            comparePaging(wizard, {2, false, true}, "Enter on the last page");
            // With "&Weiter" disabled the focus has to be on a button that still works, otherwise
            // further keys would go nowhere.
            QCOMPARE(QApplication::focusWidget(), wizard->BitBtn2);
            // On another button, Enter presses that button.
            wizard->BitBtn3->setFocus();
            QTest::keyClick(wizard->BitBtn3, Qt::Key_Return);
        });
        editor.choose("HomepageAssistent1");
        QVERIFY(!editor.main->Form7->isVisible());
        // Text typed into a field stays there even though the wizard was cancelled.
        QCOMPARE(editor.main->Form7->Edit2->text(), QString("Kopf"));
        QVERIFY(editor.main->documents().isEmpty());
    }

    void fieldsAndLabels() {
        EditorFixture editor;
        answerWizard(editor, [](TForm7* wizard) {
            activate(wizard);
            // The fields are on the second page, and a label's accelerator works only while the
            // label is visible.
            click(wizard->BitBtn1);
            const struct {
                QLineEdit* field;
                int limit;
                Qt::Key accelerator;
            } fields[] = {{wizard->Edit1, 30, Qt::Key_T},
                          {wizard->Edit2, 30, Qt::Key_Udiaeresis},
                          {wizard->Edit3, 35, Qt::Key_U}};
            for (const auto& field : fields) {
                QTest::keyClick(wizard, field.accelerator, Qt::AltModifier);
                QCOMPARE(QApplication::focusWidget(), field.field);
                // Fifty characters exceed each limit, so the length that remains is the limit
                // itself.
                QTest::keyClicks(field.field, QString(50, 'x'));
                QCOMPARE(field.field->text().size(), field.limit);
            }
            // The keys are sent straight to Edit4 without moving the focus. It stays in Edit3,
            // where the loop ended, and the check after Alt+B builds on that.
            QTest::keyClicks(wizard->Edit4, QString(50, 'x'));
            QCOMPARE(wizard->Edit4->text().size(), 30);
            // The greeting's label leads nowhere.
            QTest::keyClick(wizard, Qt::Key_B, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), wizard->Edit3);
            wizard->reject();
        });
        editor.choose("HomepageAssistent1");
    }

    void helpKeepsTheWizardOpen() {
        EditorFixture editor;
        answerWizard(editor, [&editor](TForm7* wizard) {
            click(wizard->BitBtn4);
            QVERIFY(wizard->isVisible());
            // One click on the help button makes two help calls, in this order.
            QCOMPARE(editor.help.calls, QStringList({"3 ", "102 JumpID(\"\",\"assistent\")"}));
            wizard->reject();
        });
        editor.choose("HomepageAssistent1");
        QVERIFY(editor.main->documents().isEmpty());
    }

    // Each page shows its own picture, at every showing of the wizard.
    void everyPageShowsItsPicture() {
        EditorFixture editor;
        const Action comparePictures = [](TForm7* wizard) {
            for (int page = 0; page < wizard->Notebook1->count(); ++page) {
                // Looking below the page widget itself also finds pictures on pages that are not
                // current, so no paging is needed. The names count from 1: page 0 holds "Image1".
                const auto* picture = wizard->Notebook1->widget(page)->findChild<QLabel*>(
                    QString("Image%1").arg(page + 1));
                QVERIFY(picture);
                QCOMPARE(picture->pixmap().toImage(), drawWizardPicture(page).toImage());
            }
            wizard->reject();
        };
        answerWizard(editor, comparePictures);
        editor.choose("HomepageAssistent1");
        answerWizard(editor, comparePictures);
        editor.choose("HomepageAssistent1");
    }
};

// The test class is defined in a .cpp file, so its moc output has to be included below for the
// slots to be found and run.
QTEST_MAIN(TestHomepageWizard)
#include "tst_homepage_wizard.moc"
