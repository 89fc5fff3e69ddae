// The link dialog "Link legen", GetLinkStream and the "&Link" command.

#include "link_dialog.h"
#include "markup_document.h"
#include "settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Act = void (*)(TBtnBottomDlg*);

// One way of filling in the dialog and the href expected from it. The action is a plain function
// pointer, so the lambdas in the table cannot capture anything.
struct Scenario {
    const char* name;
    Act act;
    bool closeBox; // closed through its close box instead of "OK"
    const char* target;
};

const Scenario kScenarios[] = {
    {"untouched", [](TBtnBottomDlg*) {}, false, "http://www..com"},
    {"untouched, close box", [](TBtnBottomDlg*) {}, true, "http://www..com"},
    {"internal ID alone",
     [](TBtnBottomDlg* d) {
         // With the internal link chosen, the ID alone is the target. The path is filled in to
         // show that it is left out.
         d->RadioButton1->click();
         d->Edit3->setText("kapitel2");
         d->Edit2->setText("/pfad");
     },
     false, "kapitel2"},
    {"internal ID, close box",
     [](TBtnBottomDlg* d) {
         d->RadioButton1->click();
         d->Edit3->setText("oben");
     },
     true, "oben"},
    {"empty ID",
     [](TBtnBottomDlg* d) {
         // An empty ID gives an empty target. There is no falling back to the URL fields.
         d->RadioButton1->click();
         d->Edit3->clear();
     },
     false, ""},
    {"world-wide link ignores the ID",
     [](TBtnBottomDlg* d) {
         d->Edit3->setText("kapitel2");
         d->Edit2->setText("index.htm");
     },
     false, "http://www..comindex.htm"},
    {"typed and chosen parts",
     [](TBtnBottomDlg* d) {
         d->ComboBox1->setEditText("https://");
         d->Edit1->setText("www.beispiel");
         d->ComboBox2->setCurrentIndex(1);
         d->Edit2->setText("/seite.htm");
     },
     false, "https://www.beispiel.de/seite.htm"},
    {"chosen protocol",
     [](TBtnBottomDlg* d) {
         // Index 2 is "mailto:". The typed ending replaces ".com" and the path is empty, so the
         // target ends with "beispiel.net".
         d->ComboBox1->setCurrentIndex(2);
         d->Edit1->setText("jemand@");
         d->ComboBox2->setEditText("beispiel.net");
     },
     false, "mailto:jemand@beispiel.net"},
};

// Both ways out give the same target in the scenarios, and only the dialog's result can tell them
// apart. It is returned because an answer has to hand it back.
int closeBy(TBtnBottomDlg* dialog, bool closeBox) {
    if (closeBox)
        dialog->close();
    else
        dialog->OKBtn->click();
    return dialog->result();
}

QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}

// The named controls in the order Tab reaches them.
QStringList tabOrder(QWidget* first) {
    // Walks Qt's focus chain without pressing a key, so both radio buttons are listed, whichever
    // is chosen.
    QStringList order;
    QWidget* widget = first;
    // The chain is a ring, so the walk ends on reaching the first widget again. The test stands at
    // the end because the walk also begins there.
    do {
        // An editable combo box has an inner line edit with its own place in the chain. It is
        // counted under the name of the combo box around it.
        QWidget* control = widget;
        if (qobject_cast<QComboBox*>(control->parentWidget()))
            control = control->parentWidget();
        // Leaves out labels and other widgets that Tab does not reach, as well as unnamed ones.
        // The last condition keeps a combo box from being listed twice, once for itself and once
        // for its line edit.
        if ((control->focusPolicy() & Qt::TabFocus) && !control->objectName().isEmpty() &&
            !order.contains(control->objectName()))
            order.append(control->objectName());
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return order;
}

} // namespace

// The tests reach the dialog in two ways: through the "Link1" command, whose result is read from
// the memo, and through GetLinkStream(), which runs the dialog and returns the target directly. In
// both cases the answers are queued first, and each showing uses up the next one. A new
// EditorFixture for each test keeps fields filled in by one test out of the others.
class TestLinkDialog : public QObject {
    Q_OBJECT

private slots:
    // The contents are read before the dialog is shown. Only the focus check needs a visible,
    // active window, so that part comes last.
    void layoutAndFirstContents() {
        EditorFixture editor;
        TBtnBottomDlg* dialog = editor.main->BtnBottomDlg;
        QCOMPARE(dialog->windowTitle(), QString("Link legen"));
        QCOMPARE(dialog->size(), QSize(317, 214));
        QVERIFY(dialog->font().bold());
        QCOMPARE(dialog->font().pointSize(), 8);

        const struct {
            QWidget* control;
            QRect geometry;
        } placed[] = {
            {dialog->Bevel1, {8, 8, 300, 161}},  {dialog->RadioButton1, {16, 16, 113, 17}},
            {dialog->Edit3, {208, 16, 89, 20}},  {dialog->RadioButton2, {16, 40, 153, 17}},
            {dialog->Edit1, {120, 88, 89, 20}},  {dialog->Edit2, {40, 136, 241, 20}},
            {dialog->OKBtn, {144, 180, 77, 27}}, {dialog->HelpBtn, {232, 180, 77, 27}},
        };
        for (const auto& p : placed)
            QVERIFY2(p.control->geometry() == p.geometry, qPrintable(p.control->objectName()));
        // For the combo boxes only position and width are checked, so their height is left open
        // and they are missing from the table above.
        QCOMPARE(dialog->ComboBox1->geometry().topLeft(), QPoint(40, 88));
        QCOMPARE(dialog->ComboBox1->width(), 73);
        QCOMPARE(dialog->ComboBox2->geometry().topLeft(), QPoint(216, 88));
        QCOMPARE(dialog->ComboBox2->width(), 65);

        // The buddy is the field that receives the focus when the label's shortcut is pressed. A
        // label tied to the wrong field would look right but lead elsewhere.
        const struct {
            QLabel* label;
            QPoint at;
            const char* caption;
            QWidget* buddy;
        } labels[] = {
            {dialog->Label5, {184, 20}, "&ID:", dialog->Edit3},
            {dialog->Label1, {40, 72}, "&Protokoll:", dialog->ComboBox1},
            {dialog->Label2, {120, 72}, "&Servername:", dialog->Edit1},
            {dialog->Label3, {216, 72}, "&Typ:", dialog->ComboBox2},
            {dialog->Label4, {40, 120}, "evtl. P&fad auf dem Server:", dialog->Edit2},
        };
        for (const auto& l : labels) {
            QCOMPARE(l.label->pos(), l.at);
            QCOMPARE(l.label->text(), QString(l.caption));
            QCOMPARE(l.label->buddy(), l.buddy);
        }
        QCOMPARE(dialog->RadioButton1->text(), QString("&internes Link"));
        QCOMPARE(dialog->RadioButton2->text(), QString("&weltweites Link, URL:"));
        QCOMPARE(dialog->OKBtn->text(), QString("OK"));
        QCOMPARE(dialog->HelpBtn->text(), QString("&Hilfe"));
        QVERIFY(!dialog->OKBtn->icon().isNull());
        QVERIFY(!dialog->HelpBtn->icon().isNull());
        QVERIFY(dialog->OKBtn->isDefault());

        QCOMPARE(itemsOf(dialog->ComboBox1),
                 QStringList({"http://", "ftp://", "mailto:", "gopher://", "wais:", "telnet:",
                              "file://", "afs://", "news://", "newsrc://", "nntp://"}));
        QCOMPARE(itemsOf(dialog->ComboBox2), QStringList({".com", ".de", ".edu", ".gov", ".net"}));
        QVERIFY(dialog->ComboBox1->isEditable());
        QVERIFY(dialog->ComboBox2->isEditable());
        QCOMPARE(dialog->ComboBox1->currentText(), QString("http://"));
        QCOMPARE(dialog->Edit1->text(), QString("www."));
        QCOMPARE(dialog->ComboBox2->currentText(), QString(".com"));
        QVERIFY(dialog->Edit2->text().isEmpty());
        QVERIFY(dialog->Edit3->text().isEmpty());
        QVERIFY(dialog->RadioButton2->isChecked());
        QVERIFY(!dialog->RadioButton1->isChecked());

        // Edit3 comes last, although it stands at the top beside RadioButton1.
        QCOMPARE(tabOrder(dialog->OKBtn),
                 QStringList({"OKBtn", "HelpBtn", "RadioButton1", "RadioButton2", "ComboBox1",
                              "Edit1", "ComboBox2", "Edit2", "Edit3"}));
        dialog->show();
        dialog->activateWindow();
        // Waits for the activation, which comes through the event loop. Until then no control of
        // the dialog need have the focus.
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QCOMPARE(QApplication::focusWidget(), dialog->OKBtn);
        // Choosing a radio button disables nothing.
        dialog->RadioButton1->click();
        // The fields of the link type that is not chosen stay usable. The scenarios rely on this
        // when they fill in an ID for a world-wide link or a path for an internal one.
        for (QWidget* field : std::initializer_list<QWidget*>{
                 dialog->ComboBox1, dialog->Edit1, dialog->ComboBox2, dialog->Edit2, dialog->Edit3})
            QVERIFY(field->isEnabled());
        QVERIFY(dialog->RadioButton1->isChecked() && !dialog->RadioButton2->isChecked());
        dialog->hide();
    }

    // Each of the eight scenarios runs once on a word and once on an empty selection, which makes
    // 16 rows. The column carries the index into the table, as a Scenario itself would first have
    // to be declared as a metatype.
    void linkWrapsTheSelection_data() {
        QTest::addColumn<int>("scenario");
        // The type has to match the one in QFETCH exactly, hence the explicit qsizetype(4) and
        // qsizetype(0) in the rows.
        QTest::addColumn<qsizetype>("length");
        for (int i = 0; i < int(std::size(kScenarios)); ++i) {
            QTest::addRow("%s, a word", kScenarios[i].name) << i << qsizetype(4);
            QTest::addRow("%s, nothing", kScenarios[i].name) << i << qsizetype(0);
        }
    }
    void linkWrapsTheSelection() {
        QFETCH(int, scenario);
        QFETCH(qsizetype, length);
        const Scenario& s = kScenarios[scenario];
        EditorFixture editor;
        const MarkupDocument document = MarkupDocument::make(editor, "ein Wort hier", 4, length);
        // The reference stays valid because it points into the static table.
        editor.questions.dialogAnswers.push_back([&s](QDialog* shown) {
            auto* dialog = qobject_cast<TBtnBottomDlg*>(shown);
            s.act(dialog);
            return closeBy(dialog, s.closeBox);
        });
        editor.choose("Link1");
        QCOMPARE(editor.questions.dialogs, QList<QDialog*>({editor.main->BtnBottomDlg}));
        QVERIFY(!editor.main->BtnBottomDlg->isVisible());
        // A blank always stands between the selection and the closing tag: "Wort" becomes "Wort
        // </A>", and an empty selection leaves just " </A>".
        document.verifyInserted("<A href=\"" + QString(s.target) + "\">" + document.selection() +
                                " </A>");
    }

    void getLinkStreamGivesTheTarget() {
        EditorFixture editor;
        editor.questions.dialogAnswers.push_back([](QDialog* shown) {
            auto* dialog = qobject_cast<TBtnBottomDlg*>(shown);
            dialog->Edit2->setText("/a/b.htm");
            return closeBy(dialog, false);
        });
        QCOMPARE(editor.main->BtnBottomDlg->GetLinkStream(), QString("http://www..com/a/b.htm"));
        QVERIFY(editor.questions.unexpected.isEmpty());
    }

    // With CheckBox3 off no dialog appears, and the selected "Wort" is replaced by an empty link.
    // With the option on, the same selection would be kept inside the link.
    void optionOffReplacesTheSelection() {
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->CheckBox3->setChecked(false);
        const MarkupDocument document = MarkupDocument::make(editor, "ein Wort hier", 4, 4);
        editor.click("SpeedButton15");
        document.verifyInserted("<A href=\"\"> </A>");
        QVERIFY(editor.questions.dialogs.isEmpty());
    }

    void fieldsSurviveTheNextShowing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("closed with OK") << false;
        QTest::newRow("closed through the close box") << true;
    }
    void fieldsSurviveTheNextShowing() {
        QFETCH(bool, closeBox);
        EditorFixture editor;
        editor.questions.dialogAnswers.push_back([closeBox](QDialog* shown) {
            auto* dialog = qobject_cast<TBtnBottomDlg*>(shown);
            dialog->RadioButton1->click();
            dialog->Edit3->setText("oben");
            dialog->ComboBox1->setCurrentIndex(1);
            dialog->Edit1->setText("ftp.");
            dialog->ComboBox2->setEditText(".org");
            dialog->Edit2->setText("/pub");
            return closeBy(dialog, closeBox);
        });
        QStringList seen;
        bool internalChosen = false;
        editor.questions.dialogAnswers.push_back([&](QDialog* shown) {
            auto* dialog = qobject_cast<TBtnBottomDlg*>(shown);
            // Read before the click on RadioButton2 below, which would overwrite the choice kept
            // from the first showing.
            internalChosen =
                dialog->RadioButton1->isChecked() && !dialog->RadioButton2->isChecked();
            seen = QStringList{dialog->Edit3->text(), dialog->ComboBox1->currentText(),
                               dialog->Edit1->text(), dialog->ComboBox2->currentText(),
                               dialog->Edit2->text()};
            dialog->RadioButton2->click();
            return closeBy(dialog, false);
        });
        // These two calls have to stay in this order, as each one takes the next queued answer.
        QCOMPARE(editor.main->BtnBottomDlg->GetLinkStream(), QString("oben"));
        QCOMPARE(editor.main->BtnBottomDlg->GetLinkStream(), QString("ftp://ftp..org/pub"));
        QVERIFY(internalChosen);
        QCOMPARE(seen, QStringList({"oben", "ftp://", "ftp.", ".org", "/pub"}));
    }

    void helpLeavesTheDialogOpen() {
        EditorFixture editor;
        editor.newDocument()->Memo1->setText("");
        bool openAfterHelp = false;
        QString pathAfterHelp;
        editor.questions.dialogAnswers.push_back([&](QDialog* shown) {
            auto* dialog = qobject_cast<TBtnBottomDlg*>(shown);
            dialog->Edit2->setText("/hilfe");
            // Empties the record so that only the calls caused by the click on "Hilfe" are
            // compared.
            editor.help.calls.clear();
            QTest::mouseClick(dialog->HelpBtn, Qt::LeftButton);
            openAfterHelp = dialog->isVisible();
            pathAfterHelp = dialog->Edit2->text();
            return closeBy(dialog, false);
        });
        editor.choose("Link1");
        QCOMPARE(editor.help.calls, QStringList({"3 ", "102 JumpID(\"\",\"makelink\")"}));
        QVERIFY(openAfterHelp);
        QCOMPARE(pathAfterHelp, QString("/hilfe"));
        // The path typed before the help call still ends up in the link, so asking for help loses
        // no input.
        QCOMPARE(editor.memo()->text(), QString("<A href=\"http://www..com/hilfe\"> </A>"));
    }

    // A long target and a long selection are both carried whole.
    void longLinkIsInsertedWhole() {
        // The target has 15 + 281 = 296 characters and the selection 300. The selection starts at
        // 1, which leaves the "x" and "y" around it outside the link and would show a range that
        // is off by one.
        EditorFixture editor;
        const QString selected(300, 'w');
        const QString path = "/" + QString(280, 'p');
        const MarkupDocument document = MarkupDocument::make(editor, "x" + selected + "y", 1, 300);
        editor.questions.dialogAnswers.push_back([&](QDialog* shown) {
            auto* dialog = qobject_cast<TBtnBottomDlg*>(shown);
            dialog->Edit2->setText(path);
            return closeBy(dialog, false);
        });
        editor.choose("Link1");
        document.verifyInserted("<A href=\"http://www..com" + path + "\">" + selected + " </A>");
    }
};

// Creates the QApplication that the widgets need and runs the slots. The moc file has to be
// included after the class, because its code refers to TestLinkDialog.
QTEST_MAIN(TestLinkDialog)
#include "tst_link_dialog.moc"
