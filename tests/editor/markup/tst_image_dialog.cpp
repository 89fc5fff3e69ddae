// The image dialog "Bild einbinden..." and the "Bil&d" command.

#include "image_dialog.h"
#include "link_dialog.h"
#include "markup_document.h"
#include "radio_group.h"
#include "settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The cast gives null for any other kind of dialog, and the callers use the result unchecked. The
// queued answers therefore have to stand in the order in which the dialogs appear.
TBtnBottomDlg1* imageDialog(QDialog* shown) {
    return qobject_cast<TBtnBottomDlg1*>(shown);
}

// Fills the dialog's fields, chooses an alignment (-1: leaves it) and closes.
std::function<int(QDialog*)> answer(QString address, QString text, int alignment,
                                    bool closeBox = false) {
    // Captures by copy, because the lambda runs only when the dialog is shown, long after the
    // arguments of answer() are gone.
    return [=](QDialog* shown) {
        TBtnBottomDlg1* dialog = imageDialog(shown);
        dialog->Edit1->setText(address);
        dialog->Edit2->setText(text);
        // Clicking the item, instead of setting an index, takes the same path as a user's choice.
        if (alignment >= 0)
            dialog->RadioGroup1->item(alignment)->click();
        // QDialog treats close() as a rejection, so OKBtn is never clicked on this path. The tests
        // for AlignText depend on that difference.
        if (closeBox)
            dialog->close();
        else
            QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
        return dialog->result();
    };
}

} // namespace

// Each test builds its own EditorFixture, so the dialog starts with its first contents every time.
// A test queues one answer for each expected dialog, runs the command, and the answer operates the
// dialog while it is open. When choose() returns, the dialog is closed and the memo holds the tag.
// Answers have to be queued before the command, since nothing else would fill in or close the
// dialog.
class TestImageDialog : public QObject {
    Q_OBJECT

private slots:
    // The first half reads the properties of a dialog that was never shown. The second half needs
    // it visible and active, because focus and the final placing of the radio items depend on
    // that.
    void layoutAndFirstContents() {
        EditorFixture editor;
        TBtnBottomDlg1* dialog = editor.main->BtnBottomDlg1;
        QCOMPARE(dialog->windowTitle(), QString("Bild einbinden..."));
        QCOMPARE(dialog->size(), QSize(201, 222));
        QVERIFY(dialog->font().bold());
        // Each rectangle is x, y, width and height, relative to the control's parent.
        const struct {
            QWidget* control;
            QRect geometry;
        } placed[] = {
            {dialog->Bevel1, {8, 8, 185, 113}},        {dialog->Edit1, {24, 40, 121, 20}},
            {dialog->SpeedButton1, {152, 40, 20, 21}}, {dialog->Edit2, {24, 88, 153, 20}},
            {dialog->RadioGroup1, {8, 128, 185, 49}},  {dialog->OKBtn, {8, 188, 77, 27}},
            {dialog->HelpBtn, {116, 188, 77, 27}},
        };
        // The message carries the object name, since the loop would otherwise not tell which
        // control is misplaced.
        for (const auto& p : placed)
            QVERIFY2(p.control->geometry() == p.geometry, qPrintable(p.control->objectName()));
        QCOMPARE(dialog->Label1->pos(), QPoint(24, 24));
        QCOMPARE(dialog->Label1->text(), QString("&URL/Datei:"));
        QCOMPARE(dialog->Label1->buddy(), dialog->Edit1);
        QCOMPARE(dialog->Label2->pos(), QPoint(24, 72));
        QCOMPARE(dialog->Label2->text(), QString("&Alternativer Text:"));
        QCOMPARE(dialog->Label2->buddy(), dialog->Edit2);
        QCOMPARE(dialog->SpeedButton1->text(), QString("..."));
        // Without a focus policy the "..." button is passed over by Tab, which is why it is
        // missing from the order checked below.
        QCOMPARE(dialog->SpeedButton1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(dialog->RadioGroup1->title(), QString("&Position:"));
        QStringList items;
        for (int i = 0; i < 3; ++i)
            items.append(dialog->RadioGroup1->item(i)->text());
        QCOMPARE(items, QStringList({"&links", "&mittig", "&rechts"}));
        QCOMPARE(dialog->RadioGroup1->ItemIndex(), 0);
        // AlignText stays empty although item 0 is already chosen: the radio group's choice and
        // the stored alignment are two separate states.
        QVERIFY(dialog->AlignText.isEmpty());
        QVERIFY(dialog->Edit1->text().isEmpty());
        QVERIFY(dialog->Edit2->text().isEmpty());
        QVERIFY(dialog->OKBtn->isDefault());
        QCOMPARE(dialog->HelpBtn->text(), QString("&Hilfe"));

        dialog->show();
        dialog->activateWindow();
        // Activation arrives through the event loop, so the comparison is retried until it holds.
        // Reading the focus widget before that could give null.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        // Three columns: the items side by side.
        QCOMPARE(dialog->RadioGroup1->item(0)->y(), dialog->RadioGroup1->item(2)->y());
        QVERIFY(dialog->RadioGroup1->item(0)->x() < dialog->RadioGroup1->item(1)->x());
        QVERIFY(dialog->RadioGroup1->item(1)->x() < dialog->RadioGroup1->item(2)->x());
        QStringList order;
        // Each round notes the focused control and then presses Tab. Five rounds and the reading
        // after the loop give six entries, and the last one, "OKBtn" again, shows that the order
        // closes into a ring.
        for (int i = 0; i < 5; ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            // The radio item is recognised by its pointer and noted as "links". The group takes
            // one place in the order: Tab enters at the chosen item and leaves from there to
            // "OKBtn".
            order.append(focus == dialog->RadioGroup1->item(0) ? "links" : focus->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(QApplication::focusWidget());
        order.append(QApplication::focusWidget()->objectName());
        QCOMPARE(order, QStringList({"OKBtn", "HelpBtn", "Edit1", "Edit2", "links", "OKBtn"}));
        dialog->hide();
    }

    // The alignment column is the index in the radio group: 0, 1 and 2 become left, center and
    // right in the tag. The last row shows that an empty text keeps its alt attribute, written as
    // alt="".
    void imageTagTakesThePlaceOfTheSelection_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::newRow("links") << 0 << "Ein Bild"
                               << "<IMG src=\"bilder/a.gif\" alt=\"Ein Bild\" align=left>";
        QTest::newRow("mittig") << 1 << "Ein Bild"
                                << "<IMG src=\"bilder/a.gif\" alt=\"Ein Bild\" align=center>";
        QTest::newRow("rechts") << 2 << "Ein Bild"
                                << "<IMG src=\"bilder/a.gif\" alt=\"Ein Bild\" align=right>";
        QTest::newRow("empty alternative text") << 0 << ""
                                                << "<IMG src=\"bilder/a.gif\" alt=\"\" align=left>";
    }
    void imageTagTakesThePlaceOfTheSelection() {
        QFETCH(int, alignment);
        QFETCH(QString, text);
        QFETCH(QString, tag);
        EditorFixture editor;
        // Start 4 and length 4 select "Wort" in "ein Wort hier", the part that the tag has to
        // replace.
        const MarkupDocument document = MarkupDocument::make(editor, "ein Wort hier", 4, 4);
        editor.questions.dialogAnswers.push_back(answer("bilder/a.gif", text, alignment));
        editor.choose("Bild1");
        // Comparing the whole list also proves that no second dialog was opened.
        QCOMPARE(editor.questions.dialogs, QList<QDialog*>({editor.main->BtnBottomDlg1}));
        QVERIFY(!editor.main->BtnBottomDlg1->isVisible());
        document.verifyInserted(tag);
    }

    // With CheckBox4 off the command asks nothing and inserts a bare tag. That tag has both
    // attributes empty and no align part at all, unlike the one built from the dialog.
    void optionOffInsertsTheEmptyTag() {
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->CheckBox4->setChecked(false);
        const MarkupDocument document = MarkupDocument::make(editor, "ein Wort hier", 4, 4);
        editor.click("SpeedButton13");
        document.verifyInserted("<IMG src=\"\" alt=\"\">");
        QVERIFY(editor.questions.dialogs.isEmpty());
    }

    // "..." runs the link dialog on top of the image dialog.
    void linkDialogFillsTheAddress_data() {
        QTest::addColumn<bool>("internal");
        QTest::addColumn<QString>("address");
        QTest::newRow("untouched") << false << "http://www..com";
        QTest::newRow("internal link") << true << "logo.gif";
    }
    // The two answers are nested. The first is still running when it clicks "...", and the second
    // is used up inside that click. The image dialog's answer must therefore be queued first, and
    // the recorded dialogs follow the same order.
    void linkDialogFillsTheAddress() {
        QFETCH(bool, internal);
        QFETCH(QString, address);
        EditorFixture editor;
        editor.newDocument()->Memo1->setText("");
        QString filled;
        bool stayedOpen = false;
        // Capturing by reference works here because choose() returns only after the answer has
        // run, while the locals are still alive.
        editor.questions.dialogAnswers.push_back([&](QDialog* shown) {
            TBtnBottomDlg1* dialog = imageDialog(shown);
            // A previous address is put in so that the check shows it being replaced, not
            // extended.
            dialog->Edit1->setText("vorher.gif");
            QTest::mouseClick(dialog->SpeedButton1, Qt::LeftButton);
            // Read right after the click, which returns once the link dialog has closed and its
            // target has been handed over.
            filled = dialog->Edit1->text();
            stayedOpen = dialog->isVisible();
            QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
            return dialog->result();
        });
        editor.questions.dialogAnswers.push_back([internal](QDialog* shown) {
            auto* dialog = qobject_cast<TBtnBottomDlg*>(shown);
            if (internal) {
                dialog->RadioButton1->click();
                dialog->Edit3->setText("logo.gif");
            }
            dialog->OKBtn->click();
            return dialog->result();
        });
        editor.choose("Bild1");
        QCOMPARE(editor.questions.dialogs,
                 QList<QDialog*>({editor.main->BtnBottomDlg1, editor.main->BtnBottomDlg}));
        QCOMPARE(filled, address);
        QVERIFY(stayedOpen);
        QCOMPARE(editor.memo()->text(), "<IMG src=\"" + address + "\" alt=\"\" align=left>");
    }

    // The first showing ends with "OK" on item 2, which stores "right". The second chooses item 0
    // but closes without "OK", so its tag still says align=right. The address and text fields are
    // taken as they stand in both cases.
    void fieldsAndAlignmentSurviveTheNextShowing() {
        EditorFixture editor;
        editor.newDocument()->Memo1->setText("");
        editor.questions.dialogAnswers.push_back(answer("a.gif", "A", 2));
        QStringList seen;
        // Starts at -1, which is no item, so an answer that never ran fails the comparison with 2.
        int seenIndex = -1;
        editor.questions.dialogAnswers.push_back([&](QDialog* shown) {
            TBtnBottomDlg1* dialog = imageDialog(shown);
            seen = QStringList{dialog->Edit1->text(), dialog->Edit2->text()};
            seenIndex = dialog->RadioGroup1->ItemIndex();
            // Another choice, but no "OK": the alignment of the last "OK" stays.
            dialog->RadioGroup1->item(0)->click();
            dialog->close();
            return dialog->result();
        });
        editor.choose("Bild1");
        editor.choose("Bild1");
        QCOMPARE(seen, QStringList({"a.gif", "A"}));
        QCOMPARE(seenIndex, 2);
        QCOMPARE(editor.memo()->text(), QString("<IMG src=\"a.gif\" alt=\"A\" align=right>"
                                                "<IMG src=\"a.gif\" alt=\"A\" align=right>"));
        QCOMPARE(editor.main->BtnBottomDlg1->AlignText, QString("right"));
    }

    // Before any "OK" the tag takes the radio group's current choice.
    void closedBeforeAnyOkTakesTheCurrentChoice_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("word");
        // With -1 the answer touches no item, so the group's first choice, index 0, gives "left".
        QTest::newRow("left as first shown") << -1 << "left";
        QTest::newRow("center chosen") << 1 << "center";
    }
    // Closing through the close box does not cancel the command: the tag is inserted all the same.
    // With no stored alignment yet, its word comes from the group's current item.
    void closedBeforeAnyOkTakesTheCurrentChoice() {
        QFETCH(int, alignment);
        QFETCH(QString, word);
        EditorFixture editor;
        editor.newDocument()->Memo1->setText("");
        editor.questions.dialogAnswers.push_back(answer("b.png", "B", alignment, true));
        editor.choose("Bild1");
        QCOMPARE(editor.memo()->text(), "<IMG src=\"b.png\" alt=\"B\" align=" + word + ">");
        // Still empty after the insertion, so the fallback to the current item is not stored as if
        // "OK" had been clicked.
        QVERIFY(editor.main->BtnBottomDlg1->AlignText.isEmpty());
    }

    void helpLeavesTheDialogOpen() {
        EditorFixture editor;
        editor.newDocument()->Memo1->setText("");
        bool openAfterHelp = false;
        QString addressAfterHelp;
        editor.questions.dialogAnswers.push_back([&](QDialog* shown) {
            TBtnBottomDlg1* dialog = imageDialog(shown);
            dialog->Edit1->setText("c.gif");
            // Drops whatever was recorded earlier, so that the comparison below covers the click
            // on "Hilfe" alone.
            editor.help.calls.clear();
            QTest::mouseClick(dialog->HelpBtn, Qt::LeftButton);
            openAfterHelp = dialog->isVisible();
            addressAfterHelp = dialog->Edit1->text();
            QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
            return dialog->result();
        });
        editor.choose("Bild1");
        // Each entry is a number, a blank and a text. The first call has no text, which leaves the
        // blank at its end.
        QCOMPARE(editor.help.calls, QStringList({"3 ", "102 JumpID(\"\",\"bild\")"}));
        QVERIFY(openAfterHelp);
        QCOMPARE(addressAfterHelp, QString("c.gif"));
        QCOMPARE(editor.memo()->text(), QString("<IMG src=\"c.gif\" alt=\"\" align=left>"));
    }

    // A long address and alternative text: the tag is inserted whole, with
    // its final ">".
    void longTagIsInsertedWhole() {
        // The address has 7 + 250 + 4 = 261 characters and the text 120. With the 32 characters
        // around them the tag is 413 long, and a cut anywhere would lose its end.
        EditorFixture editor;
        const MarkupDocument document = MarkupDocument::make(editor, "ein Wort hier", 4, 4);
        const QString address = "http://" + QString(250, 'a') + ".gif";
        const QString text(120, 't');
        editor.questions.dialogAnswers.push_back(answer(address, text, 1));
        editor.choose("Bild1");
        document.verifyInserted("<IMG src=\"" + address + "\" alt=\"" + text + "\" align=center>");
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots. The moc
// file is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(TestImageDialog)
#include "tst_image_dialog.moc"
