// The options file tagwr.ini and the settings dialog.

#include "animate.h"
#include "editor_fixture.h"
#include "file_size_limit.h"
#include "options.h"
#include "settings.h"
#include "settings_dialog.h"
#include "test_files.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Gives the bytes unparsed, so the comparisons below also cover line ends, key order and blank
// lines.
QByteArray readOptions() {
    return readFile(optionsFilePath());
}

// The loading tests call this before they build an EditorFixture, because the window under test
// has to find the file when it starts.
void writeOptions(const QByteArray& bytes) {
    writeFile(optionsFilePath(), bytes);
}

// The six boxes in the order CheckBox1 ... CheckBox6.
QList<bool> boxes(const TTabbedNotebookDlg* settings) {
    // The position in the list is the box number minus one: CheckBox5 is entry 4. The expected
    // lists in the test tables use the same order.
    return {settings->CheckBox1->isChecked(), settings->CheckBox2->isChecked(),
            settings->CheckBox3->isChecked(), settings->CheckBox4->isChecked(),
            settings->CheckBox5->isChecked(), settings->CheckBox6->isChecked()};
}

// What the boxes show when no options are taken from a file: no file at all, or a Sichern that is
// 0 or not a number. This differs from a file holding just Sichern=1, where CheckBox4 comes up
// unticked.
const QList<bool> kAllTicked = {true, true, true, true, true, true};

} // namespace

// The test table keeps its cells as QVariant, and the column "which" of boxesEditTheSettings_data
// holds a Switch.
Q_DECLARE_METATYPE(Switch)

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so an options file written by
    // one row never reaches the next.
    void init() { QFile::remove(optionsFilePath()); }

    void firstRunWithoutFile() {
        {
            // The fixture lives in a block of its own, so the window is closed and destroyed
            // before the file is compared.
            EditorFixture editor;
            QVERIFY(!editor.menuItem("Optionenspeichern1")->isChecked());
            QVERIFY(editor.main->TabbedNotebookDlg->Edit1->text().isEmpty());
            QCOMPARE(boxes(editor.main->TabbedNotebookDlg), kAllTicked);
            QVERIFY(editor.main->mascot()->Play());
            QVERIFY(editor.main->hintsShown());
            editor.main->close();
        }
        // With saving switched off, closing writes just the switch itself: no other key and no
        // Browser section.
        QCOMPARE(readOptions(), QByteArray("[Optionen]\r\nSichern=0\r\n"));
    }

    // Each row gives the bytes of a file and what the window must show after reading them. The
    // file is written anew for each row, so the rows do not depend on their order.
    void loading_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QList<bool>>("ticked");
        // With saving on, missing keys take their defaults: the browser becomes netscape.exe, and
        // CheckBox4 is the one box that starts unticked.
        QTest::newRow("only Sichern=1")
            << QByteArray("[Optionen]\r\nSichern=1\r\n") << true << "netscape.exe"
            << QList<bool>{true, true, true, false, true, true};
        // Section and key names match in any case, and bare line feeds are accepted. 0X10 is 16,
        // not zero, so BildURL ticks CheckBox4, while Globus=0 unticks CheckBox5.
        QTest::newRow("0x1 is true")
            << QByteArray("[optionen]\nsichern=0x1\nBildURL=0X10\nGlobus=0\n[Browser]\n"
                          "Pfad=/usr/bin/firefox\n")
            << true << "/usr/bin/firefox" << QList<bool>{true, true, true, true, false, true};
        // An unreadable Sichern counts as off, so Hint=0 is not applied and CheckBox6 stays
        // ticked.
        QTest::newRow("yes is not a number")
            << QByteArray("[Optionen]\r\nSichern=yes\r\nHint=0\r\n") << false << "" << kAllTicked;
        // The browser field stays empty here. It shows neither the x from the file nor
        // netscape.exe, which appears only when saving is on.
        QTest::newRow("Sichern=0 ignores the rest")
            << QByteArray("[Optionen]\r\nSichern=0\r\nHint=0\r\n[Browser]\r\nPfad=x\r\n") << false
            << "" << kAllTicked;
        // Sichern=-1 counts as on. "ja" and the empty LinkURL leave their boxes ticked, the
        // missing BildURL leaves CheckBox4 unticked, and the valid Zeilenumbruch=0 unticks
        // CheckBox1.
        QTest::newRow("bad values give defaults")
            << QByteArray("[Optionen]\r\nSichern=-1\r\nHint=ja\r\nLinkURL=\r\nZeilenumbruch=0\r\n")
            << true << "netscape.exe" << QList<bool>{false, true, true, false, true, true};
    }
    void loading() {
        QFETCH(QByteArray, file);
        QFETCH(bool, saved);
        QFETCH(QString, browser);
        QFETCH(QList<bool>, ticked);
        writeOptions(file);
        EditorFixture editor;
        TTabbedNotebookDlg* settings = editor.main->TabbedNotebookDlg;
        QCOMPARE(editor.menuItem("Optionenspeichern1")->isChecked(), saved);
        QCOMPARE(settings->Edit1->text(), browser);
        QCOMPARE(boxes(settings), ticked);
        // Entry 4 is CheckBox5, the mascot, and entry 5 is CheckBox6, the hints. This checks that
        // the loaded values reach the window itself and not just the dialog.
        QCOMPARE(editor.main->mascot()->Play(), ticked[4]);
        QCOMPARE(editor.main->hintsShown(), ticked[5]);
    }

    void mascotStopsOnItsFirstPicture() {
        writeOptions("[Optionen]\r\nSichern=1\r\nGlobus=0\r\n");
        // Built with false, and shown further down by the test itself, so that the frame can be
        // moved off 0 beforehand. Otherwise frame 0 at the end would prove nothing.
        EditorFixture editor(false);
        editor.main->mascot()->setFrame(2);
        QCOMPARE(editor.main->mascot()->Frame(), 2);
        editor.main->show();
        QVERIFY(!editor.main->mascot()->Play());
        QCOMPARE(editor.main->mascot()->Frame(), 0);
    }

    // The file starts with a foreign comment line and a single key. OK has to keep the comment and
    // fill in all the other keys and sections around the existing one.
    void okWritesAllKeysInOrder() {
        writeOptions("; eigene Notiz\r\n[Optionen]\r\nSichern=1\r\n");
        EditorFixture editor;
        TTabbedNotebookDlg* settings = editor.main->TabbedNotebookDlg;
        settings->Edit1->setText("/opt/browser");
        settings->CheckBox3->setChecked(false);
        // Stands in for the user while the settings dialog is open. The click comes first, because
        // result() has to report how the dialog ended.
        editor.questions.dialogAnswers = {[](QDialog* dialog) {
            dialog->findChild<QPushButton*>("BitBtn1")->click();
            return dialog->result();
        }};
        editor.choose("Einstellungen1");
        QVERIFY(!settings->isVisible());
        // LinkURL=0 comes from the box unticked above, BildURL=0 from the default for a key
        // missing in the file. Comparing the whole file also fixes the blank line between sections
        // and the CR LF ends.
        QCOMPARE(readOptions(), QByteArray("; eigene Notiz\r\n"
                                           "[Optionen]\r\n"
                                           "Sichern=1\r\n"
                                           "Globus=1\r\n"
                                           "Hint=1\r\n"
                                           "LinkURL=0\r\n"
                                           "BildURL=0\r\n"
                                           "Zeilenumbruch=1\r\n"
                                           "HTMLOutline=1\r\n"
                                           "\r\n"
                                           "[Browser]\r\n"
                                           "Pfad=/opt/browser\r\n"
                                           "\r\n"
                                           "[Erweitert]\r\n"
                                           "Hervorheben=1\r\n"
                                           "ZeilenendenBeibehalten=0\r\n"
                                           "EndmarkenErgaenzen=0\r\n"
                                           "EinrueckungUebernehmen=0\r\n"
                                           "LetzteSitzung=0\r\n"
                                           "Rechtschreibung=1\r\n"
                                           "GrosseDokumente=0\r\n"
                                           "KodierungNeuerDokumente=windows-1252\r\n"));
    }

    // Two moments of writing are kept apart: OK leaves the file alone while the switch is off, and
    // closing the window then records that it is off.
    void untickedSwitchWritesNothingAtOk() {
        writeOptions("[Optionen]\r\nSichern=1\r\n");
        EditorFixture editor;
        // The file was loaded with Sichern=1, so the menu item is ticked and choosing it unticks
        // it.
        editor.choose("Optionenspeichern1");
        QVERIFY(!editor.menuItem("Optionenspeichern1")->isChecked());
        editor.main->TabbedNotebookDlg->BitBtn1->click();
        // Still Sichern=1: the file does not yet know that the switch was turned off.
        QCOMPARE(readOptions(), QByteArray("[Optionen]\r\nSichern=1\r\n"));
        editor.main->close();
        QCOMPARE(readOptions(), QByteArray("[Optionen]\r\nSichern=0\r\n"));
    }

    // The boxes change the settings the moment they are clicked, so leaving by the close box takes
    // nothing back. Only the writing to the file belongs to OK.
    void closeBoxAppliesButDoesNotWrite() {
        writeOptions("[Optionen]\r\nSichern=1\r\n");
        EditorFixture editor;
        TTabbedNotebookDlg* settings = editor.main->TabbedNotebookDlg;
        editor.questions.dialogAnswers = {[settings](QDialog* dialog) {
            settings->CheckBox5->setChecked(false);
            settings->CheckBox6->setChecked(false);
            dialog->close();
            return dialog->result();
        }};
        editor.choose("Einstellungen1");
        QVERIFY(!editor.main->mascot()->Play());
        QVERIFY(!editor.main->hintsShown());
        // Saving is on here, so the unchanged file shows that the close box skips the writing even
        // when OK would have done it.
        QCOMPARE(readOptions(), QByteArray("[Optionen]\r\nSichern=1\r\n"));
    }

    void unwritableFileShowsTheMessage() {
        writeOptions("[Optionen]\r\nSichern=1\r\n");
        EditorFixture editor;
        {
            // The limit holds just for the click, since the object dies at the end of the block.
            // The file written beforehand has 23 bytes, so even its old contents are longer than
            // 16.
            FileSizeLimit fullDisk(16);
            editor.main->TabbedNotebookDlg->BitBtn1->click();
        }
        QCOMPARE(editor.questions.boxes.size(), 1);
        QCOMPARE(editor.questions.boxes.first().text,
                 QString("Kann nicht nach tagwr.ini schreiben."));
        QCOMPARE(editor.questions.boxes.first().caption, QString("Tagwright"));
        // The failed write must not leave the settings dialog standing open.
        QVERIFY(!editor.main->TabbedNotebookDlg->isVisible());
        // All 23 old bytes must still be there: a write that fails may not cut the existing file
        // short.
        QCOMPARE(readOptions(), QByteArray("[Optionen]\r\nSichern=1\r\n"));
    }

    void browserPicker() {
        EditorFixture editor;
        TTabbedNotebookDlg* settings = editor.main->TabbedNotebookDlg;
        // The answers are used in order: the first call is cancelled, the second picks a file.
        editor.questions.fileAnswers = {std::nullopt, QString("/usr/bin/firefox")};
        settings->SpeedButton1Click();
        // A cancelled picker leaves the field as it was, which is empty because init() removed the
        // options file.
        QVERIFY(settings->Edit1->text().isEmpty());
        settings->SpeedButton1Click();
        QCOMPARE(settings->Edit1->text(), QString("/usr/bin/firefox"));
        // The request of the cancelled call is the one examined. The dialog's title, filter and
        // extension do not depend on how it is answered.
        const FileDialogRequest request = editor.questions.fileDialogs.first();
        QCOMPARE(request.title, QString("Browser auswählen"));
        QCOMPARE(request.filters.first().description, QString("Windowsprogramme"));
        QCOMPARE(request.filters.first().pattern, QString("*.EXE"));
        QCOMPARE(request.defaultExtension, QString("EXE"));
    }

    void helpButton() {
        EditorFixture editor;
        editor.main->TabbedNotebookDlg->BitBtn3->click();
        QCOMPARE(editor.help.calls.last(), QString("102 JumpID(\"\",\"optionen\")"));
    }

    void booleanValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: not a number
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("0") << "0" << 0;
        // Any number other than zero is true, not just 1.
        QTest::newRow("42") << "42" << 1;
        QTest::newRow("0x0") << "0x0" << 0;
        QTest::newRow("0XfF") << "0XfF" << 1;
        QTest::newRow("yes") << "yes" << -1;
        QTest::newRow("empty") << "" << -1;
        // A prefix without digits is no number, although "0x0" is one.
        QTest::newRow("0x") << "0x" << -1;
        // One stray letter spoils the whole text; the leading 1 is not taken on its own.
        QTest::newRow("1a") << "1a" << -1;
    }
    void booleanValues() {
        QFETCH(QString, text);
        QFETCH(int, value);
        const std::optional<bool> parsed = parseOptionBoolean(text);
        // The sign of the expected value tells whether there is a number at all: -1 wants an empty
        // result, 0 and 1 want a filled one.
        QCOMPARE(parsed.has_value(), value >= 0);
        if (parsed)
            QCOMPARE(*parsed, value == 1);
    }

    // The dialog's boxes and the settings object are one: a change on
    // either side shows on the other and is announced once.
    void boxesEditTheSettings_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<Switch>("which");
        QTest::newRow("CheckBox1") << 1 << Switch::WordWrap;
        QTest::newRow("CheckBox2") << 2 << Switch::Skeleton;
        QTest::newRow("CheckBox3") << 3 << Switch::LinkPrompt;
        QTest::newRow("CheckBox4") << 4 << Switch::ImagePrompt;
        QTest::newRow("CheckBox5") << 5 << Switch::Mascot;
        QTest::newRow("CheckBox6") << 6 << Switch::Hints;
    }
    void boxesEditTheSettings() {
        QFETCH(int, box);
        QFETCH(Switch, which);
        // Without an options file every box starts ticked. The test needs this, since unticking a
        // box that is already unticked would announce nothing.
        EditorFixture editor;
        Settings& settings = editor.main->settings();
        auto* check =
            editor.main->TabbedNotebookDlg->findChild<QCheckBox*>(QString("CheckBox%1").arg(box));
        QVERIFY(check);
        // Created after the fixture, so signals sent while the window starts are not counted.
        QSignalSpy changed(&settings, &Settings::changed);
        check->setChecked(false);
        QVERIFY(!settings.isOn(which));
        QCOMPARE(changed.size(), 1);
        // The way back, from the settings to the box. It also restores the state that the loop
        // over all switches expects below.
        settings.setOn(which, true);
        QVERIFY(check->isChecked());
        settings.setOn(which, true);
        // One signal for the untick and one for switching back on. The second setOn(which, true)
        // changes nothing and must stay silent, so the count is 2 and not 3.
        QCOMPARE(changed.size(), 2);
        // No other switch moved.
        for (const SwitchRow& row : switchRows())
            QCOMPARE(settings.isOn(row.which), row.designState);

        editor.main->TabbedNotebookDlg->Edit1->setText("/usr/bin/browser");
        QCOMPARE(settings.browserPath(), QString("/usr/bin/browser"));
        // The browser path is announced by the same signal, once for the one change of text.
        QCOMPARE(changed.size(), 3);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it has to be
// included after it.
QTEST_MAIN(TestOptions)
#include "tst_options.moc"
