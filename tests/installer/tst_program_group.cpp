// The program group: its command texts and what the back ends make of them.

#include "installer_fixture.h"
#include "program_group.h"
#include "program_group_service.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// Stands in for a program manager and keeps each command text exactly as it was passed in. It
// reports itself as running, without groups, and accepts everything, so a test that sees result 0
// with this object knows that the refusal came from CreateProgramGroup.
class RecordingProgramManager : public ProgramGroupService {
public:
    QStringList commands;
    bool running() const override { return true; }
    QStringList groups() const override { return {}; }
    bool execute(const QString& command) override {
        commands.append(command);
        return true;
    }
};

// The path is asked for anew at each call, so it follows changes of XDG_DATA_HOME during a test.
// init() deletes this folder with its contents, so the tests must run with a data and a config
// folder that may be lost.
QString dataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// Returns the full text of each matching entry, one string per file, so that callers can pick an
// entry with filter() and then look for whole lines in it. A missing folder gives an empty list.
QStringList desktopEntries() {
    const QDir directory(dataHome() + "/applications");
    QStringList contents;
    for (const QString& name : directory.entryList({"tagwright-*.desktop"}, QDir::Files))
        contents.append(InstallerFixture::readFile(directory.filePath(name)));
    return contents;
}

// The value of a key of a desktop entry, its escapes undone.
QString entryValue(const QString& entry, const QString& key) {
    // The first line that starts with the key wins; because the comparison begins at the start of
    // the line, "Name" does not match "GenericName=". A missing key and an empty value both give
    // an empty string.
    for (const QString& line : entry.split('\n'))
        if (line.startsWith(key + "=")) {
            QString value;
            const QString raw = line.mid(key.size() + 1);
            for (qsizetype i = 0; i < raw.size(); ++i) {
                // A backslash at the very end has nothing to escape and is kept as it is.
                if (raw[i] != '\\' || i + 1 == raw.size()) {
                    value += raw[i];
                    continue;
                }
                // Advancing past the escaped character keeps the second half of a double backslash
                // from opening another escape: the four characters \\$( become the three
                // characters \$(.
                const QChar next = raw[++i];
                value += next == 's' ? QChar(' ') : next == 'n' ? QChar('\n') : next;
            }
            return value;
        }
    return {};
}

// The words of an Exec line as a desktop starts them: split at blanks,
// double quotes around a word with \" \` \$ and \\ inside.
QStringList execWords(const QString& exec) {
    // The escapes of the desktop entry must already be undone by entryValue(), since the quoting
    // read here lies beneath them. For example, xdg-open "/x/HTML SEITEN/B.HTM" gives two words,
    // the blank inside the quotes staying in the second.
    QStringList words;
    QString word;
    // Kept apart from the text of the word, so that a pair of quotes with nothing between them
    // still counts as an empty word.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        // Tested before the quote, otherwise \" would end the quoted part. Outside quotes a
        // backslash is an ordinary character here.
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no blank after it and has to be added here. Trailing blanks leave inWord
    // false and add nothing.
    if (inWord)
        words.append(word);
    return words;
}

} // namespace

// Tests the path from the [GruppenDateien] section to the menu in stages: the texts
// CreateProgramGroup sends, the parser that takes them apart, and the files the back ends write.
// INSTALL_PROGMAN chooses the back end; tests of the application menu leave it unset.
class TestProgramGroup : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. Entries left over from an earlier row
    // would upset the counts of desktop files and menu files below.
    void init() {
        QDir(dataHome()).removeRecursively();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .removeRecursively();
    }

    // Each row gives the target directory, the group name, the lines of the section and the exact
    // commands in the order they must be sent: create the group, show it, then add the items in
    // the order of the lines.
    void commandTexts_data() {
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("commands");
        // Names without a path get drive C: and the target directory in front. An item with an
        // icon has four arguments, the index being 0 when none is given; an item without one stops
        // after the caption.
        QTest::newRow("example") << "\\APP\\"
                                 << "Werkzeuge"
                                 << QByteArray("PROGRAMM.EXE=Programm,HILFE.ICO\r\n"
                                               "LIESMICH.TXT=Liesmich\r\n")
                                 << QStringList{"[CreateGroup(Werkzeuge)]",
                                                "[ShowGroup(Werkzeuge,1)]",
                                                "[AddItem(C:\\APP\\PROGRAMM.EXE,Programm,"
                                                "C:\\APP\\HILFE.ICO,0)]",
                                                "[AddItem(C:\\APP\\LIESMICH.TXT,Liesmich)]"};
        // An empty name is still sent as an empty argument, and ShowGroup keeps its comma, so that
        // the 1 stays the second argument.
        QTest::newRow("empty group name")
            << "\\APP\\"
            << "" << QByteArray("A.EXE=A\r\n")
            << QStringList{"[CreateGroup()]", "[ShowGroup(,1)]", "[AddItem(C:\\APP\\A.EXE,A)]"};
        // A run of commas separates like a single one, so the 3 moves up into the place of the
        // icon file and becomes C:\APP\3 with index 0. It is not taken as an icon index.
        QTest::newRow("skipped field") << "\\APP\\"
                                       << "G" << QByteArray("PROGRAMM.EXE=Programm,,3\r\n")
                                       << QStringList{"[CreateGroup(G)]", "[ShowGroup(G,1)]",
                                                      "[AddItem(C:\\APP\\PROGRAMM.EXE,Programm,"
                                                      "C:\\APP\\3,0)]"};
        // This icon name carries its own path and is passed on unchanged, while the item's key
        // still gets the target directory in front although it contains a backslash.
        QTest::newRow("icon with backslash and index")
            << "\\APP\\"
            << "G" << QByteArray("HTML\\SEITE.HTM=Seite,D:\\SYMBOLE\\BILD.ICO,5\r\n")
            << QStringList{"[CreateGroup(G)]", "[ShowGroup(G,1)]",
                           "[AddItem(C:\\APP\\HTML\\SEITE.HTM,Seite,D:\\SYMBOLE\\BILD.ICO,5)]"};
        // Arguments with commas or parentheses go in double quotes.
        QTest::newRow("commas in path and group")
            << "\\A,B\\"
            << "Werkzeuge, Spiele"
            << QByteArray("TAGWR=Tagwright\r\nLIESMICH.TXT=Lies mich (bitte),HILFE.ICO\r\n")
            << QStringList{"[CreateGroup(\"Werkzeuge, Spiele\")]",
                           "[ShowGroup(\"Werkzeuge, Spiele\",1)]",
                           "[AddItem(\"C:\\A,B\\TAGWR\",Tagwright)]",
                           "[AddItem(\"C:\\A,B\\LIESMICH.TXT\",\"Lies mich (bitte)\","
                           "\"C:\\A,B\\HILFE.ICO\",0)]"};
        // The parentheses force the quoting, and inside it each quote is doubled: Spiele ("alt")
        // is sent as "Spiele (""alt"")".
        QTest::newRow("parenthesis and quotes in the group")
            << "\\APP\\"
            << "Spiele (\"alt\")" << QByteArray("A.EXE=A\r\n")
            << QStringList{"[CreateGroup(\"Spiele (\"\"alt\"\")\")]",
                           "[ShowGroup(\"Spiele (\"\"alt\"\")\",1)]",
                           "[AddItem(C:\\APP\\A.EXE,A)]"};
        // A quote in the middle of a name does not call for quoting by itself; the parser takes it
        // as an ordinary character there.
        QTest::newRow("quotes alone stay as they are")
            << "\\APP\\"
            << "Die \"Neuen\"" << QByteArray("A.EXE=A\r\n")
            << QStringList{"[CreateGroup(Die \"Neuen\")]", "[ShowGroup(Die \"Neuen\",1)]",
                           "[AddItem(C:\\APP\\A.EXE,A)]"};
    }
    void commandTexts() {
        QFETCH(QString, directory);
        QFETCH(QString, group);
        QFETCH(QByteArray, lines);
        QFETCH(QStringList, commands);
        InstallerFixture fixture;
        // The state is filled in after the fixture exists, and before CreateProgramGroup reads it.
        fixture.writeIni("[GruppenDateien]\r\n" + lines);
        installState().targetDirectory = directory;
        installState().groupName = group;
        RecordingProgramManager programManager;
        // CreateProgramGroup returns 1 on success and 0 on failure. The null pointer is passed
        // where no parent window is at hand.
        QCOMPARE(CreateProgramGroup(nullptr, programManager), 1);
        QCOMPARE(programManager.commands, commands);
        QVERIFY(fixture.answers.boxes.isEmpty());
    }

    // Four ways for a key to leave the target directory. In the second, the path goes down one
    // folder and up two, so it ends one level above the target although it starts with a harmless
    // folder name. The last has a drive letter but no backslash after it.
    void keysLeadingOutsideMakeNoGroup_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("parent") << QByteArray("..\\AUSSEN.EXE");
        QTest::newRow("parent further down") << QByteArray("HTML\\..\\..\\AUSSEN.EXE");
        QTest::newRow("absolute") << QByteArray("\\AUSSEN.EXE");
        QTest::newRow("drive") << QByteArray("D:AUSSEN.EXE");
    }
    void keysLeadingOutsideMakeNoGroup() {
        QFETCH(QByteArray, key);
        InstallerFixture fixture;
        // The good line comes first on purpose: with no command recorded at the end, the test
        // shows that the keys are checked before anything is sent, and that no half-filled group
        // is left behind.
        fixture.writeIni("[GruppenDateien]\r\nTAGWR=Tagwright\r\n" + key + "=Aussen\r\n");
        installState().groupName = "G";
        RecordingProgramManager programManager;
        QCOMPARE(CreateProgramGroup(nullptr, programManager), 0);
        QCOMPARE(fixture.boxTexts(),
                 QStringList{"Der Name " + QString::fromLatin1(key) +
                             " in INSTALL.INI führt aus dem Zielverzeichnis hinaus. Es wird "
                             "keine Programmgruppe angelegt."});
        QVERIFY(programManager.commands.isEmpty());
    }

    // The log back end writes one command per line and adds to the file. The line already there
    // must survive.
    void logBackEndAppendsTheTexts() {
        InstallerFixture fixture;
        fixture.writeIni("[GruppenDateien]\r\nA.EXE=A\r\n");
        installState().groupName = "G";
        QTemporaryDir dir;
        const QString log = dir.filePath("progman.log");
        InstallerFixture::writeFile(log, "vorher\n");
        // The variable is set just around the call. A failing QCOMPARE returns from the test
        // function at once, so cleaning up after the comparison could leave the setting behind for
        // later tests.
        qputenv("INSTALL_PROGMAN", "log:" + QFile::encodeName(log));
        CreateProgramGroup(nullptr);
        qunsetenv("INSTALL_PROGMAN");
        QCOMPARE(InstallerFixture::readFile(log),
                 QByteArray("vorher\n[CreateGroup(G)]\n[ShowGroup(G,1)]\n"
                            "[AddItem(C:\\APP\\A.EXE,A)]\n"));
    }

    void noneBackEndIsNoProgramManager() {
        qputenv("INSTALL_PROGMAN", "none");
        // The back end is chosen when the service is made: the variable is gone again by the time
        // running() is asked, and the answer must still be no.
        const auto service = MakeProgramGroupService();
        qunsetenv("INSTALL_PROGMAN");
        QVERIFY(!service->running());
    }

    // Drive C: is a folder of the fixture here, so C:\APP\TAGWR appears in the entries as the path
    // that drivePath("APP/TAGWR") gives.
    void freedesktopMenuGetsASubmenuAndEntries() {
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        InstallerFixture::writeFile(fixture.drivePath("APP/TAGWR"), "#!/bin/sh\n");
        // The right to execute decides how an entry starts its file. TAGWR has it and becomes the
        // command itself; LIESMICH.TXT is not such a program and is handed to xdg-open.
        QFile(fixture.drivePath("APP/TAGWR")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        fixture.writeIni("[GruppenDateien]\r\nTAGWR=Tagwright,TAGWR.ICO\r\n"
                         "LIESMICH.TXT=Liesmich\r\n");
        installState().groupName = "Werkzeuge";
        CreateProgramGroup(nullptr);

        // This service is made after the group was written, so the name it lists has to come from
        // what was stored.
        const auto service = MakeProgramGroupService();
        QCOMPARE(service->groups(), QStringList{"Werkzeuge"});
        const QString menus =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            "/menus/applications-merged";
        const QStringList menuFiles = QDir(menus).entryList({"tagwright-*.menu"});
        QCOMPARE(menuFiles.size(), 1);
        const QByteArray menu = InstallerFixture::readFile(menus + "/" + menuFiles[0]);
        QVERIFY(menu.contains("<Name>Werkzeuge</Name>"));

        const QStringList entries = desktopEntries();
        QCOMPARE(entries.size(), 2);
        const QString app = fixture.drivePath("APP");
        // value(0) gives an empty string when no entry matches, so a missing entry fails the check
        // below instead of reading past the end of the list.
        const QString program = entries.filter("Name=Tagwright").value(0);
        QVERIFY(program.contains("Exec=\"" + app + "/TAGWR\"\n"));
        QVERIFY(program.contains("Icon=" + app + "/TAGWR.ICO\n"));
        const QString text = entries.filter("Name=Liesmich").value(0);
        QVERIFY(text.contains("Exec=xdg-open \"" + app + "/LIESMICH.TXT\"\n"));
        // Both entries sit in the group's submenu.
        const QString category = menu.mid(menu.indexOf("<Category>") + 10).split('<').first();
        // The category is read from the menu file itself, as the text between its tag and the next
        // "<". The test thus demands that menu and entries agree, whatever name the back end
        // picks.
        QVERIFY(program.contains("Categories=" + category + ";"));
        QVERIFY(text.contains("Categories=" + category + ";"));
    }

    // Every entry of the menu starts: its program is found on this system
    // and may be run. The installed program is started as the desktop starts
    // it, in the entry's folder, with the entry's words.
    void everyEntryCanBeStarted_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("file");
        QTest::newRow("program") << "Tagwright"
                                 << "TAGWR";
        QTest::newRow("document") << "Liesmich"
                                  << "LIESMICH.TXT";
        // The blank in the folder name makes the quoting of the Exec line matter: without it the
        // path would fall apart into two words.
        QTest::newRow("page in a folder with a blank") << "Beispiel"
                                                       << "HTML SEITEN/BEISPIEL.HTM";
    }
    void everyEntryCanBeStarted() {
        QFETCH(QString, caption);
        QFETCH(QString, file);
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP/HTML SEITEN"));
        // The script in TAGWR writes its working directory into this file, which later proves both
        // that it ran and where it ran.
        const QString started = fixture.drivePath("started");
        InstallerFixture::writeFile(fixture.drivePath("APP/TAGWR"),
                                    "#!/bin/sh\npwd >'" + started.toUtf8() + "'\n");
        QFile(fixture.drivePath("APP/TAGWR"))
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        InstallerFixture::writeFile(fixture.drivePath("APP/LIESMICH.TXT"), "Liesmich\r\n");
        InstallerFixture::writeFile(fixture.drivePath("APP/HTML SEITEN/BEISPIEL.HTM"), "<HTML>");
        fixture.writeIni("[GruppenDateien]\r\nTAGWR=Tagwright\r\nLIESMICH.TXT=Liesmich\r\n"
                         "HTML SEITEN\\BEISPIEL.HTM=Beispiel\r\n");
        installState().groupName = "Werkzeuge";
        QCOMPARE(CreateProgramGroup(nullptr), 1);

        // The line break after the caption keeps a longer caption with the same beginning from
        // matching.
        const QString entry = desktopEntries().filter("Name=" + caption + "\n").value(0);
        QVERIFY2(!entry.isEmpty(), qPrintable(desktopEntries().join("\n---\n")));
        // The two layers are undone in the reverse order of writing: first the escapes of the
        // entry's value, then the quoting of the command line.
        const QStringList words = execWords(entryValue(entry, "Exec"));
        QVERIFY(!words.isEmpty());
        // The file is the last word in both forms: alone for a program, or after xdg-open for a
        // document.
        QCOMPARE(words.last(), fixture.drivePath("APP/" + file));
        // An absolute path is checked as it stands, a bare name is looked up in PATH. The document
        // rows therefore need xdg-open on the system that runs the tests.
        const QString program = QStandardPaths::findExecutable(words.first());
        QVERIFY2(!program.isEmpty(), qPrintable(words.first() + " cannot be found on this system"));
        QVERIFY(QFileInfo(program).isExecutable());
        const QString folder = entryValue(entry, "Path");
        QVERIFY(QFileInfo(folder).isDir());
        // A single word means the installed program itself. Documents have two words and are not
        // opened, so no viewer appears during the tests.
        if (words.size() == 1) {
            QProcess start;
            start.setWorkingDirectory(folder);
            start.start(program, words.mid(1));
            QVERIFY(start.waitForFinished(10000));
            QCOMPARE(start.exitCode(), 0);
            // pwd ends its output with a line break, which is trimmed before the bytes are
            // compared with the encoded folder name.
            QCOMPARE(InstallerFixture::readFile(started).trimmed(),
                     QFile::encodeName(fixture.drivePath("APP")));
        }
    }

    // Neither file is created, so even A.EXE goes through xdg-open: the ending of the name does
    // not make it a program.
    void aGroupWithoutNamePutsItsItemsIntoTheMenu() {
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        fixture.writeIni("[GruppenDateien]\r\nA.EXE=A\r\nB.TXT=B\r\n");
        installState().groupName = "";
        QCOMPARE(CreateProgramGroup(nullptr), 1);
        const QStringList entries = desktopEntries();
        QCOMPARE(entries.size(), 2);
        const QString app = fixture.drivePath("APP");
        QVERIFY(
            entries.filter("Name=A\n").value(0).contains("Exec=xdg-open \"" + app + "/A.EXE\"\n"));
        QVERIFY(
            entries.filter("Name=B\n").value(0).contains("Exec=xdg-open \"" + app + "/B.TXT\"\n"));
        // No submenu: no category of a group, no directory entry, no menu file.
        QVERIFY(entries.filter("Categories=").isEmpty());
        // The lack of a submenu is checked from several sides, since a leftover of one kind could
        // bring an empty or nameless group into the menu.
        QVERIFY(MakeProgramGroupService()->groups().isEmpty());
        QVERIFY(QDir(dataHome() + "/desktop-directories").isEmpty());
        QVERIFY(!QFileInfo::exists(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/menus"));
    }

    // Here the quoted arguments make the full trip: commas in the folder and in the group name are
    // packed into command texts, parsed again by the back end, and must arrive undivided in the
    // entries.
    void commasReachTheMenuWhole() {
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("A,B"));
        InstallerFixture::writeFile(fixture.drivePath("A,B/TAGWR"), "#!/bin/sh\n");
        QFile(fixture.drivePath("A,B/TAGWR")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        fixture.writeIni("[GruppenDateien]\r\nTAGWR=Tagwright\r\nLIESMICH.TXT=Liesmich\r\n");
        installState().targetDirectory = "\\A,B\\";
        installState().groupName = "Werkzeuge, Spiele";
        QCOMPARE(CreateProgramGroup(nullptr), 1);
        QCOMPARE(MakeProgramGroupService()->groups(), QStringList{"Werkzeuge, Spiele"});
        const QStringList entries = desktopEntries();
        QCOMPARE(entries.size(), 2);
        const QString app = fixture.drivePath("A,B");
        const QString program = entries.filter("Name=Tagwright\n").value(0);
        QVERIFY(program.contains("Exec=\"" + app + "/TAGWR\"\n"));
        QVERIFY(program.contains("Path=" + app + "\n"));
        QVERIFY(entries.filter("Name=Liesmich\n")
                    .value(0)
                    .contains("Exec=xdg-open \"" + app + "/LIESMICH.TXT\"\n"));
    }

    // One row blocks the data folder of the default back end, the other names a log file in a
    // folder that does not exist. Both must end in the same message.
    void aMenuThatCannotBeWrittenFails_data() {
        QTest::addColumn<QByteArray>("programManager");
        QTest::addColumn<bool>("dataHomeBlocked");
        QTest::newRow("application menu") << QByteArray() << true;
        QTest::newRow("command log")
            << QByteArray("log:/nonexistent/directory/progman.log") << false;
    }
    void aMenuThatCannotBeWrittenFails() {
        QFETCH(QByteArray, programManager);
        QFETCH(bool, dataHomeBlocked);
        InstallerFixture fixture;
        fixture.writeIni("[GruppenDateien]\r\nA.EXE=A\r\n");
        installState().groupName = "G";
        QTemporaryDir dir;
        // A data folder below a plain file can never be made, whatever the rights.
        InstallerFixture::writeFile(dir.filePath("file"), "");
        // Saved before the change, because the later tests look for their entries under the same
        // variable.
        const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
        if (dataHomeBlocked)
            qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("file/data")));
        if (!programManager.isEmpty())
            qputenv("INSTALL_PROGMAN", programManager);
        // The result is kept until the environment is restored; comparing it first could leave the
        // function with the blocked folder still set.
        const int result = CreateProgramGroup(nullptr);
        qputenv("XDG_DATA_HOME", oldDataHome);
        qunsetenv("INSTALL_PROGMAN");
        QCOMPARE(result, 0);
        QCOMPARE(fixture.boxTexts(),
                 QStringList{"Die Programmgruppe konnte nicht angelegt werden: Die Einträge des "
                             "Anwendungsmenüs lassen sich nicht schreiben."});
        // The comparison before this one has established that exactly one box was shown, so index
        // 0 exists.
        QCOMPARE(fixture.answers.boxes[0].caption, QString("Setzer++ Fehler"));
    }

    // Checks the escaping functions alone first, then the same rules in an entry written by the
    // back end.
    void entriesCannotGainKeysOrCommands() {
        // A caption with a line break and a path with quotes and $ stay one
        // value each.
        QCOMPARE(EscapeDesktopValue("Name\nExec=rm -rf ~"), QString("Name\\nExec=rm -rf ~"));
        QCOMPARE(EscapeDesktopValue("C:\\APP"), QString("C:\\\\APP"));
        // Inside the double quotes a backslash goes before ", $, ` and \. The percent sign is
        // doubled instead, because a single one introduces a field code in an Exec line.
        QCOMPARE(QuoteExecArgument("/a \"b\" $HOME `x` 100%\\"),
                 QString("\"/a \\\"b\\\" \\$HOME \\`x\\` 100%%\\\\\""));

        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        fixture.writeIni("[GruppenDateien]\r\nA.TXT=Liesmich\r\n");
        installState().groupName = "G";
        installState().targetDirectory = "\\APP\\";
        RecordingProgramManager recorder;
        auto service = MakeProgramGroupService();
        // The service is driven directly, as a caption with a line break cannot come from a single
        // line of INSTALL.INI.
        QVERIFY(service->execute("[CreateGroup(G)]"));
        // DdeArgument quotes the path because of its parentheses. The caption goes in plain, line
        // break included.
        QVERIFY(service->execute("[AddItem(" + DdeArgument("C:\\APP\\$(touch X).TXT") +
                                 ",Zeile\nExec=böse)]"));
        const QStringList entries = desktopEntries();
        QCOMPARE(entries.size(), 1);
        const QStringList lines = entries[0].split('\n', Qt::SkipEmptyParts);
        // Had the line break in the caption been written raw, its second half would be an Exec
        // line of its own and the count would be 2.
        QCOMPARE(lines.filter(QRegularExpression("^Exec=")).size(), 1);
        QVERIFY(entries[0].contains("Name=Zeile\\nExec=böse\n"));
        // Both layers show here: the quoting turns $ into \$, and the escaping of the value then
        // doubles that backslash.
        QVERIFY(entries[0].contains("\\\\$(touch X).TXT\""));
    }

    void commandsAreParsed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        // Arguments stay text, including the icon index.
        QTest::newRow("plain") << "[AddItem(C:\\A.EXE,A,C:\\I.ICO,2)]"
                               << "AddItem" << QStringList{"C:\\A.EXE", "A", "C:\\I.ICO", "2"};
        QTest::newRow("empty arguments") << "[ShowGroup(,1)]"
                                         << "ShowGroup" << QStringList{"", "1"};
        // Empty parentheses hold one empty argument, not none, which is how a group without a name
        // is sent.
        QTest::newRow("no argument") << "[CreateGroup()]"
                                     << "CreateGroup" << QStringList{""};
        // Blanks around the brackets, the name and plain arguments are dropped. Blanks that matter
        // have to be inside quotes.
        QTest::newRow("blanks around") << " [ CreateGroup ( A , B ) ] "
                                       << "CreateGroup" << QStringList{"A", "B"};
        QTest::newRow("quoted") << "[AddItem(\"C:\\A,B\\X.EXE\", \"Spiele (alt)\" ,\"\")]"
                                << "AddItem" << QStringList{"C:\\A,B\\X.EXE", "Spiele (alt)", ""};
        QTest::newRow("doubled quote") << "[CreateGroup(\"Die \"\"Neuen\"\", alt\")]"
                                       << "CreateGroup" << QStringList{"Die \"Neuen\", alt"};
        // A quote opens a quoted argument only at its beginning; further in it is an ordinary
        // character.
        QTest::newRow("quote inside a plain argument")
            << "[CreateGroup(Die \"Neuen\")]"
            << "CreateGroup" << QStringList{"Die \"Neuen\""};
    }
    void commandsAreParsed() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        DdeCommand command;
        QVERIFY(ParseDdeCommand(text, command));
        QCOMPARE(command.name, name);
        QCOMPARE(command.arguments, arguments);
    }

    // The parser must refuse these texts as a whole and say so by its return value; what is left
    // in the command is not looked at.
    void malformedCommandsAreRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("no brackets") << "CreateGroup(X)";
        QTest::newRow("no parentheses") << "[CreateGroup]";
        QTest::newRow("no name") << "[(X)]";
        // The closing parenthesis and bracket fall inside the open quotes, so the argument has no
        // end.
        QTest::newRow("open quote") << "[CreateGroup(\"X)]";
        QTest::newRow("text after a quote") << "[CreateGroup(\"X\"Y)]";
        QTest::newRow("text after the arguments") << "[CreateGroup(X)Y]";
        // This is the reason why DdeArgument puts names with parentheses into quotes.
        QTest::newRow("unquoted parenthesis") << "[CreateGroup(Spiele (alt))]";
    }
    void malformedCommandsAreRefused() {
        QFETCH(QString, text);
        DdeCommand command;
        QVERIFY(!ParseDdeCommand(text, command));
    }

    // DdeArgument and ParseDdeCommand must be exact opposites. Change the quoting of one and the
    // other has to follow.
    void everyArgumentComesBackWhole_data() {
        QTest::addColumn<QString>("argument");
        // Among the hard cases are a quote at the start, which would be read as opening quotes if
        // sent plain, and a leading blank, which the parser would drop.
        for (const char* argument : {"C:\\A,B\\TAGWR", "Werkzeuge, Spiele", "Spiele (alt)", ")",
                                     "\"Zitat\"", " \"Zitat", "\"", "a\"\",\"b", "", "Tagwright"})
            QTest::newRow(argument) << QString::fromUtf8(argument);
    }
    void everyArgumentComesBackWhole() {
        QFETCH(QString, argument);
        DdeCommand command;
        // The second argument x shows that the first ends where it should: a comma swallowed or a
        // quote closed too early would change the list.
        QVERIFY(ParseDdeCommand("[AddItem(" + DdeArgument(argument) + ",x)]", command));
        // The extra parentheses keep the macro from taking the comma in the braces as the start of
        // another argument.
        QCOMPARE(command.arguments, (QStringList{argument, "x"}));
    }
};

QTEST_MAIN(TestProgramGroup)
#include "tst_program_group.moc"
