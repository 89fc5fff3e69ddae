// The element catalogue: every command of the "&Elemente" menu that inserts
// a fixed text or wraps the selection, the menu's order, the element tool
// bar and the headings pop-up.

#include "markup_document.h"
#include "settings_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

// Runs the menu's commands from a table of item names and texts, where a null closing text means
// that the selection is replaced and any other means that it is wrapped. The data functions turn
// such tables into rows; the tests then open a document with a known selection, run the command
// and compare the resulting text. kElementMenu separately fixes captions, nesting and order, so a
// new inserting command needs an entry in both tables and a new total in elementMenuInOrder().
// Rows for the link and image commands hold only after optionsOff() has run on the same fixture.
struct Command {
    const char* item;    // the menu item
    const char* text;    // the fixed text, or the opening text
    const char* closing; // nullptr: a fixed-text command
};

// Every row of the menu that inserts by itself. The link and image commands
// stand here with their options off, where they insert a fixed text.
const Command kCommands[] = {
    {"H11", "<H1>", " </H1>"},
    {"H21", "<H2>", " </H2>"},
    {"H31", "<H3>", " </H3>"},
    {"H41", "<H4>", " </H4>"},
    {"H51", "<H5>", " </H5>"},
    {"H61", "<H6>", " </H6>"},
    {"Balken1", "<HR>", nullptr},
    {"Zeilenumbruch1", "<BR>", nullptr},
    {"Paragraph1", "<P>", nullptr},
    {"zentrieren1", "<CENTER>", " </CENTER>"},
    {"eckigesBullet1", "<UL type=square>\r\n\r\n</UL>", nullptr},
    {"rundesBullet1", "<UL type=circle>\r\n\r\n</UL>", nullptr},
    {"Dateibullet1", "<UL type=disc>\r\n\r\n</UL>", nullptr},
    {"ABC1", "<OL type=A>\r\n\r\n</OL>", nullptr},
    {"abc2", "<OL type=a>\r\n\r\n</OL>", nullptr},
    {"IIIIII1", "<OL type=I>\r\n\r\n</OL>", nullptr},
    {"iiiiii2", "<OL type=i>\r\n\r\n</OL>", nullptr},
    {"N1231", "<OL>\r\n\r\n</OL>", nullptr},
    {"Listeneintrag1", "<LI>", nullptr},
    {"Titel1", "<TITLE>", " </TITLE>"},
    {"HTMLGrundgerst1", "<HTML>\r\n<HEAD>\r\n\r\n</HEAD>\r\n\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>",
     nullptr},
    {"HTMLMarkierung1", "<HTML>\r\n\r\n</HTML>", nullptr},
    {"HEADMarkierung1", "<HEAD>\r\n\r\n</HEAD>", nullptr},
    {"BODYMarkierung1", "<BODY>\r\n\r\n</BODY>", nullptr},
    {"fett1", "<B>", " </B>"},
    {"kursiv1", "<I>", " </I>"},
    {"unterstrichen1", "<U>", " </U>"},
    {"vorformatiert1", "<PRE>", " </PRE>"},
    {"blinkend1", "<BLINK>", " </BLINK>"},
    {"Videosequenz1", "<IMG dynsrc=\"\">", nullptr},
    {"Sound1", "<SOUND src=\"\">", nullptr},
    {"JavaScript1", "<SCRIPT language=\"JavaScript\">\r\n\r\n</SCRIPT>", nullptr},
    {"JavaApplet1", "<APPLET code=Objektklasse.class width= height= src=\"\">\r\n\r\n</APPLET>",
     nullptr},
    {"CGIScript1", "<SCRIPT language=\"CGI\">\r\n\r\n</SCRIPT>", nullptr},
    {"OLEObjek1", "<EMBED src=\"\">", nullptr},
    {"Zitat1", "<BLOCKQUOTE>", " </BLOCKQUOTE>"},
    {"Kommentar1", "<!--", " -->"},
    {"Adresse1", "<ADDRESS>", " </ADDRESS>"},
    {"Link1", "<A href=\"\"> </A>", nullptr},
    {"Anker1", "<A name=\"\">", " </A>"},
    {"Bild1", "<IMG src=\"\" alt=\"\">", nullptr},
    {"FormularBogen1", "<FORM action=\"URL\" method=id>\r\n\r\n\r\n</FORM>", nullptr},
    {"Eingabezeile1", "<INPUT name=\"inbox\" size=40 maxlength=60>", nullptr},
    {"Passwortzeile1", "<INPUT name=\"keybox\" type=password size=40 maxlength=60>", nullptr},
    {"Memobox1", "<TEXTAREA name=\"memo\" rows=10 cols=50 wrap=virtual> </TEXTAREA>", nullptr},
    {"SubmitTaste1", "<input type=submit value=\"Abschicken\">", nullptr},
    {"ResetTaste1", "<input type=reset value=\"Löschen\">", nullptr},
};

// The "&Elemente" menu from top to bottom: submenus open with ">" and close
// with "<", "-" is a separator line.
const char* const kElementMenu[] = {
    "&Überschrift >",
    "H&1",
    "H&2",
    "H&3",
    "H&4",
    "H&5",
    "H&6",
    "<",
    "&Balken",
    "&Zeilenumbruch",
    "&Paragraph",
    "zent&rieren",
    "-",
    "&Listen >",
    "&Bulletliste >",
    "&eckiges Bullet",
    "&rundes Bullet",
    "&Dateibullet",
    "<",
    "&nummerierte Liste >",
    "&A,B,C...",
    "a,&b,c...",
    "&I,II,III...",
    "&i,ii,iii...",
    "&1,2,3...",
    "<",
    "-",
    "&Listeneintrag",
    "<",
    "-",
    "&Titel",
    "HTML &Grundgerüst",
    "Einzel&markierungen >",
    "&HTML Markierung",
    "&HEAD Markierung",
    "&BODY Markierung",
    "<",
    "-",
    "Text&stil >",
    "&fett",
    "&kursiv",
    "&unterstrichen",
    "-",
    "&vorformatiert",
    "&blinkend",
    "-",
    "Far&be",
    "<",
    "Mult&imedia >",
    "&Videosequenz",
    "&Sound",
    "<",
    "Script/&OLE >",
    "Java &Script",
    "Java &Applet",
    "-",
    "&CGI Script",
    "-",
    "&OLE Objekt",
    "<",
    "-",
    "Z&itat",
    "&Kommentar",
    "&Adresse",
    "-",
    "&Link",
    "An&ker",
    "Bil&d",
    "For&mulare >",
    "Formular &Bogen...",
    "-",
    "&Eingabezeile",
    "&Passwortzeile",
    "-",
    "&Memobox",
    "-",
    "&Submit-Taste",
    "&Reset-Taste",
    "<",
    "&Tabelle...",
    "-",
    "&Sonderzeichen",
    "Farbwert als &Hex",
};

// Walks the menu depth first and writes it in the notation of kElementMenu, so the two lists can
// be compared directly. The results are added to what the caller passes in, also by the recursive
// calls, so the lists must start empty and the counter at 0.
void describe(QMenu* menu, QStringList& into, int& commands, QStringList& shortcuts) {
    for (QAction* item : menu->actions()) {
        // Asked first, because a separator is a QAction too and would otherwise reach the last
        // branch and be counted as a command.
        if (item->isSeparator()) {
            into.append("-");
        } else if (QMenu* sub = item->menu()) {
            // A submenu's own entry is not counted as a command. The closing "<" makes the nesting
            // visible: an item moved out of its submenu changes the list even if the captions keep
            // their order.
            into.append(item->text() + " >");
            describe(sub, into, commands, shortcuts);
            into.append("<");
        } else {
            into.append(item->text());
            ++commands;
            // Collects the caption and not the key, so a failing comparison names the item that
            // has a shortcut.
            if (!item->shortcut().isEmpty())
                shortcuts.append(item->text());
        }
    }
}

// Positions count characters of kDocument from 0, and a line end counts as two, "\r" and "\n".
struct Selection {
    const char* name;
    qsizetype start;
    qsizetype length;
};

// kSelections depends on this exact text: "Anfang " takes 7 characters, so "Wort" starts at 7 and
// "Mitte" at 12. The selection across two lines is 5 + 2 + 5 = 12 long. Anyone changing the text
// has to count the positions again.
const QString kDocument = QStringLiteral("Anfang Wort Mitte\r\nZeile Ende");
const Selection kSelections[] = {
    {"no selection", 7, 0},
    {"one word", 7, 4},           // "Wort"
    {"across two lines", 12, 12}, // "Mitte\r\nZeile"
};

// A fixed text drops the selection. A wrapping command keeps it, and the closing text brings its
// own leading space: "Wort" in H1 gives "<H1>Wort </H1>", no selection gives "<H1> </H1>". The
// texts are decoded as UTF-8 because one of them, "Löschen", is not plain ASCII.
QString expectedInsertion(const Command& command, const QString& selection) {
    if (!command.closing)
        return QString::fromUtf8(command.text);
    return QString::fromUtf8(command.text) + selection + QString::fromUtf8(command.closing);
}

// Link and image commands insert their fixed texts.
void optionsOff(EditorFixture& editor) {
    // The boxes belong to the settings dialog of this fixture's main window, so a test that uses
    // Link1 or Bild1 has to call this for its own fixture, before the command runs.
    editor.main->TabbedNotebookDlg->CheckBox3->setChecked(false);
    editor.main->TabbedNotebookDlg->CheckBox4->setChecked(false);
}

// What choosing item inserts in place of the selection "Wort".
QString insertedBy(EditorFixture& editor, const char* item, bool isButton) {
    // A new document for each call, so two calls on one fixture start from the same text and do
    // not see each other's result.
    MemoEdit* memo = editor.newDocument()->Memo1;
    memo->setText("ein Wort");
    memo->setSel(4, 4);
    if (isButton)
        editor.click(item);
    else
        editor.choose(item);
    // The selection reached to the end of the text, so everything behind "ein " is what the
    // command put there. A command that did nothing yields "Wort".
    return memo->text().mid(4);
}

} // namespace

class TestElementCatalogue : public QObject {
    Q_OBJECT

private slots:
    void everyCommandInsertsItsText_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<qsizetype>("start");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<QString>("inserted");
        // Each command meets each selection: 47 commands times 3 selections make 141 rows, with
        // names such as "H11, one word".
        for (const Command& command : kCommands)
            for (const Selection& selection : kSelections)
                QTest::addRow("%s, %s", command.item, selection.name)
                    << QByteArray(command.item) << selection.start << selection.length
                    << expectedInsertion(command, kDocument.mid(selection.start, selection.length));
    }
    void everyCommandInsertsItsText() {
        QFETCH(QByteArray, item);
        QFETCH(qsizetype, start);
        QFETCH(qsizetype, length);
        QFETCH(QString, inserted);
        EditorFixture editor;
        optionsOff(editor);
        const MarkupDocument document = MarkupDocument::make(editor, kDocument, start, length);
        editor.choose(item.constData());
        // For fett1 on the one word the text becomes "Anfang <B>Wort </B> Mitte" with the second
        // line unchanged, and the caret stands at 7 + 3 + 4 + 5 = 19.
        document.verifyInserted(inserted);
        // These commands insert at once; one that asked the user something first would fail here.
        QVERIFY(editor.questions.dialogs.isEmpty());
    }

    // Up to 255 characters the joined text, longer ones whole: no text of the
    // selection is lost.
    void longSelectionsAreWrappedWhole_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<int>("insertedLength");
        // The tags of H1 take 4 + 6 = 10 characters, so 245 selected ones reach 255 exactly and
        // the next row is the first beyond it. The lengths are written out, not computed from the
        // tags, which gives the test a second measure independent of the expected text.
        QTest::newRow("H1, 245: exactly 255") << QByteArray("H11") << 245 << "<H1>"
                                              << " </H1>" << 255;
        QTest::newRow("H1, 246") << QByteArray("H11") << 246 << "<H1>"
                                 << " </H1>" << 256;
        QTest::newRow("H1, 300") << QByteArray("H11") << 300 << "<H1>"
                                 << " </H1>" << 310;
        QTest::newRow("comment, 2000") << QByteArray("Kommentar1") << 2000 << "<!--"
                                       << " -->" << 2008;
        // The opening text has 11 characters and the closing one 5, so 300 selected characters
        // become 316.
        QTest::newRow("anchor, 300") << QByteArray("Anker1") << 300 << "<A name=\"\">"
                                     << " </A>" << 316;
    }
    void longSelectionsAreWrappedWhole() {
        QFETCH(QByteArray, item);
        QFETCH(int, selected);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(int, insertedLength);
        EditorFixture editor;
        QString text = "davor ";
        // "davor " takes 6 characters, so the filling starts at 6, where the selection starts too.
        // The running alphabet makes a lost or shifted piece visible, which a row of equal letters
        // would not.
        for (int i = 0; text.size() < 6 + selected; ++i)
            text += QChar('a' + i % 26);
        text += " danach";
        const MarkupDocument document = MarkupDocument::make(editor, text, 6, selected);
        editor.choose(item.constData());
        document.verifyInserted(opening + document.selection() + closing);
        // What the command put in place of the selection, counted in the
        // document itself.
        QCOMPARE(document.memo->text().size() - (text.size() - selected),
                 qsizetype(insertedLength));
        // In the first row the caret must stand at 6 + 255 = 261.
        QCOMPARE(document.memo->selStart(), qsizetype(6 + insertedLength));
    }

    void elementMenuInOrder() {
        EditorFixture editor;
        QStringList menu;
        int commands = 0;
        QStringList shortcuts;
        describe(editor.main->findChild<QMenu*>("Elemente1"), menu, commands, shortcuts);
        QStringList expected;
        for (const char* line : kElementMenu)
            expected.append(QString::fromUtf8(line));
        QCOMPARE(menu, expected);
        // The 47 rows of kCommands plus four items tested elsewhere or not inserting a fixed text:
        // Farbe, Tabelle, Sonderzeichen and Farbwert als Hex. Submenu entries and separators are
        // not in this number.
        QCOMPARE(commands, 51);
        // No item of this menu may carry a shortcut key; the underlined letters in the captions
        // are a separate matter and do not count here.
        QCOMPARE(shortcuts, QStringList());
    }

    // Buttons and pop-up items run the same commands as the menu items.
    void buttonsAndPopupRunTheMenuCommands_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<bool>("isButton");
        QTest::addColumn<QByteArray>("item");
        const char* const pairs[][2] = {
            {"SpeedButton10", "Balken1"},       {"SpeedButton11", "Zeilenumbruch1"},
            {"SpeedButton12", "Paragraph1"},    {"SpeedButton13", "Bild1"},
            {"SpeedButton14", "Anker1"},        {"SpeedButton15", "Link1"},
            {"SpeedButton16", "fett1"},         {"SpeedButton17", "kursiv1"},
            {"SpeedButton20", "Listeneintrag1"}};
        for (const auto& pair : pairs)
            QTest::newRow(pair[0]) << QByteArray(pair[0]) << true << QByteArray(pair[1]);
        // The item names follow no single pattern: the fourth heading is called H1 in the pop-up
        // and H41 in the menu, so the pairs have to be listed one by one.
        const char* const popup[][2] = {{"H12", "H11"}, {"H22", "H21"}, {"H32", "H31"},
                                        {"H1", "H41"},  {"H52", "H51"}, {"H62", "H61"}};
        for (const auto& pair : popup)
            QTest::newRow(pair[0]) << QByteArray(pair[0]) << false << QByteArray(pair[1]);
    }
    void buttonsAndPopupRunTheMenuCommands() {
        QFETCH(QByteArray, control);
        QFETCH(bool, isButton);
        QFETCH(QByteArray, item);
        EditorFixture editor;
        optionsOff(editor);
        const QString byMenu = insertedBy(editor, item.constData(), false);
        // Guards the comparison below: if neither control did anything, both results would be
        // "Wort" and equal.
        QVERIFY(byMenu != "Wort");
        QCOMPARE(insertedBy(editor, control.constData(), isButton), byMenu);
    }

    // Name and caption are compared together and in order, which pins the item named H1 to the
    // caption "H&4".
    void headingsPopupItems() {
        EditorFixture editor;
        auto* popup = editor.main->findChild<QMenu*>("PopupMenu1");
        QStringList items;
        for (QAction* item : popup->actions())
            items.append(item->objectName() + ' ' + item->text());
        QCOMPARE(items,
                 QStringList({"H12 H&1", "H22 H&2", "H32 H&3", "H1 H&4", "H52 H&5", "H62 H&6"}));
    }

    void headingsPopupFollowsTheMainWindow_data() {
        QTest::addColumn<QPoint>("windowAt");
        QTest::newRow("near the corner") << QPoint(0, 0);
        QTest::newRow("moved") << QPoint(137, 61);
        QTest::newRow("moved further") << QPoint(301, 222);
    }
    void headingsPopupFollowsTheMainWindow() {
        QFETCH(QPoint, windowAt);
        EditorFixture editor;
        editor.newDocument();
        editor.main->move(windowAt);
        // A window system may carry out a move later than the call. The pop-up's place is derived
        // from the window's, so the test waits until the window has arrived before it clicks.
        QTRY_COMPARE(editor.main->frameGeometry().topLeft(), windowAt);
        auto* popup = editor.main->findChild<QMenu*>("PopupMenu1");
        editor.click("SpeedButton9");
        QTRY_VERIFY(popup->isVisible());
        // The offset counts from the corner of the window's frame, title bar included: a window at
        // (137, 61) opens the pop-up at (155, 104).
        QCOMPARE(popup->geometry().topLeft(), windowAt + QPoint(18, 43));
        // An open pop-up holds the mouse and keyboard, so it is closed before the fixture goes
        // away.
        popup->close();
    }

    void choosingFromThePopupInsertsTheHeading() {
        EditorFixture editor;
        const MarkupDocument document = MarkupDocument::make(editor, kDocument, 7, 4);
        editor.click("SpeedButton9");
        auto* popup = editor.main->findChild<QMenu*>("PopupMenu1");
        QTRY_VERIFY(popup->isVisible());
        // The 3 is the underlined letter of "H&3"; in an open menu it works without Alt. The
        // selection made before the pop-up opened must still be there, as the heading has to wrap
        // "Wort".
        QTest::keyClick(popup, Qt::Key_3);
        QTRY_VERIFY(!popup->isVisible());
        document.verifyInserted("<H3>Wort </H3>");
    }

    void elementToolBar_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("hint");
        auto row = [](const char* name, int left, int width, const char* caption, bool picture,
                      const char* hint) {
            QTest::newRow(name) << QByteArray(name) << left << width << QString::fromUtf8(caption)
                                << picture << QString::fromUtf8(hint);
        };
        // Neighbours within a group share one pixel column: this button ends at 8 + 65 = 73 and
        // the next starts at 72. Groups are set apart by 7 free pixels, as between 121 and 128.
        row("SpeedButton9", 8, 65, "Überschrift", false, "");
        row("SpeedButton10", 72, 49, "Balken", false, "");
        row("SpeedButton11", 128, 81, "Zeilenumbruch", false, "");
        row("SpeedButton12", 208, 33, "<P>", false, "neuer Paragraph");
        row("SpeedButton13", 248, 49, "Bild", true, "");
        row("SpeedButton14", 296, 57, "Anker", true, "");
        row("SpeedButton15", 352, 57, "Link", true, "");
        // From here three buttons show a picture without a caption, so the tool tip is their one
        // readable name.
        row("SpeedButton16", 416, 25, "", true, "fett");
        row("SpeedButton17", 440, 25, "", true, "kursiv");
        row("SpeedButton20", 472, 25, "", true, "Listeneintrag");
        row("SpeedButton22", 504, 65, "Tabelle", true, "Tabelle einfügen");
    }
    void elementToolBar() {
        QFETCH(QByteArray, name);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(QString, caption);
        QFETCH(bool, picture);
        QFETCH(QString, hint);
        EditorFixture editor;
        editor.newDocument();
        auto* bar = editor.main->findChild<QFrame*>("Panel3");
        auto* fileBar = editor.main->findChild<QFrame*>("SpeedBar");
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->height(), 33);
        QCOMPARE(fileBar->height(), 33);
        // Both corners are converted to the main window's coordinates, so the comparison does not
        // depend on the bars having the same parent. The element bar must start 33 pixels below
        // the file bar's top, which is that bar's height, so no gap lies between them.
        QCOMPARE(bar->mapTo(editor.main.get(), QPoint(0, 0)),
                 fileBar->mapTo(editor.main.get(), QPoint(0, 33)));
        QVERIFY(!bar->font().bold());
        // Searched in the bar and not in the main window, so a button that sits elsewhere is not
        // found.
        auto* button = bar->findChild<QToolButton*>(name);
        QVERIFY(button);
        // Counted from the button's parent. A top of 4 and a height of 25 leave 4 pixels below in
        // the 33 pixel bar.
        QCOMPARE(button->geometry(), QRect(left, 4, width, 25));
        QCOMPARE(button->text(), caption);
        QCOMPARE(!button->icon().isNull(), picture);
        QCOMPARE(button->toolTip(), hint);
    }

    // Each command, wrapping or not, is one undo step, and one redo.
    void commandIsOneUndoStep_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QString>("after");
        // A wrap adds text on both sides of the word, yet a single undo has to remove both parts
        // together.
        QTest::newRow("bold") << QByteArray("fett1") << "ein <B>Wort </B>";
        QTest::newRow("rule") << QByteArray("Balken1") << "ein <HR>";
        QTest::newRow("anchor") << QByteArray("Anker1") << "ein <A name=\"\">Wort </A>";
        // With the options off the link text replaces the selected word, so undo also has to bring
        // "Wort" back.
        QTest::newRow("link") << QByteArray("Link1") << "ein <A href=\"\"> </A>";
        QTest::newRow("image") << QByteArray("Bild1") << "ein <IMG src=\"\" alt=\"\">";
    }
    void commandIsOneUndoStep() {
        QFETCH(QByteArray, item);
        QFETCH(QString, after);
        EditorFixture editor;
        optionsOff(editor);
        MemoEdit* memo = editor.newDocument()->Memo1;
        memo->setText("ein Wort");
        memo->setSel(4, 4);
        editor.choose(item.constData());
        // The text before the command is "ein Wort", not an empty document: undoing the command
        // must not also take back the setText() above.
        EditorFixture::verifyOneUndoStep(memo, "ein Wort", after);
    }
};

QTEST_MAIN(TestElementCatalogue)
#include "tst_element_catalogue.moc"
