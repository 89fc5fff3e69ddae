// The program group: its command texts and what the back ends make of them.

#include "installer_fixture.h"
#include "program_group.h"
#include "program_group_service.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

namespace {

class RecordingProgramManager : public ProgramGroupService {
public:
    QStringList commands;
    bool running() const override { return true; }
    QStringList groups() const override { return {}; }
    void execute(const QString& command) override { commands.append(command); }
};

QString dataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QStringList desktopEntries() {
    const QDir directory(dataHome() + "/applications");
    QStringList contents;
    for (const QString& name : directory.entryList({"tagwright-*.desktop"}, QDir::Files))
        contents.append(InstallerFixture::readFile(directory.filePath(name)));
    return contents;
}

} // namespace

class TestProgramGroup : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QDir(dataHome()).removeRecursively();
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .removeRecursively();
    }

    void commandTexts_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QStringList>("commands");
        QTest::newRow("example") << "Werkzeuge"
                                 << QByteArray("PROGRAMM.EXE=Programm,HILFE.ICO\r\n"
                                               "LIESMICH.TXT=Liesmich\r\n")
                                 << QStringList{"[CreateGroup(Werkzeuge)]",
                                                "[ShowGroup(Werkzeuge,1)]",
                                                "[AddItem(C:\\APP\\PROGRAMM.EXE,Programm,"
                                                "C:\\APP\\HILFE.ICO,0)]",
                                                "[AddItem(C:\\APP\\LIESMICH.TXT,Liesmich)]"};
        QTest::newRow("empty group name")
            << "" << QByteArray("A.EXE=A\r\n")
            << QStringList{"[CreateGroup()]", "[ShowGroup(,1)]", "[AddItem(C:\\APP\\A.EXE,A)]"};
        QTest::newRow("skipped field") << "G" << QByteArray("PROGRAMM.EXE=Programm,,3\r\n")
                                       << QStringList{"[CreateGroup(G)]", "[ShowGroup(G,1)]",
                                                      "[AddItem(C:\\APP\\PROGRAMM.EXE,Programm,"
                                                      "C:\\APP\\3,0)]"};
        QTest::newRow("icon with backslash and index")
            << "G" << QByteArray("HTML\\SEITE.HTM=Seite,D:\\SYMBOLE\\BILD.ICO,5\r\n")
            << QStringList{"[CreateGroup(G)]", "[ShowGroup(G,1)]",
                           "[AddItem(C:\\APP\\HTML\\SEITE.HTM,Seite,D:\\SYMBOLE\\BILD.ICO,5)]"};
    }
    void commandTexts() {
        QFETCH(QString, group);
        QFETCH(QByteArray, lines);
        QFETCH(QStringList, commands);
        InstallerFixture fixture;
        fixture.writeIni("[GruppenDateien]\r\n" + lines);
        installState().groupName = group;
        RecordingProgramManager programManager;
        CreateProgramGroup(nullptr, programManager);
        QCOMPARE(programManager.commands, commands);
    }

    void logBackEndAppendsTheTexts() {
        InstallerFixture fixture;
        fixture.writeIni("[GruppenDateien]\r\nA.EXE=A\r\n");
        installState().groupName = "G";
        QTemporaryDir dir;
        const QString log = dir.filePath("progman.log");
        InstallerFixture::writeFile(log, "vorher\n");
        qputenv("INSTALL_PROGMAN", "log:" + QFile::encodeName(log));
        CreateProgramGroup(nullptr);
        qunsetenv("INSTALL_PROGMAN");
        QCOMPARE(InstallerFixture::readFile(log),
                 QByteArray("vorher\n[CreateGroup(G)]\n[ShowGroup(G,1)]\n"
                            "[AddItem(C:\\APP\\A.EXE,A)]\n"));
    }

    void noneBackEndIsNoProgramManager() {
        qputenv("INSTALL_PROGMAN", "none");
        const auto service = MakeProgramGroupService();
        qunsetenv("INSTALL_PROGMAN");
        QVERIFY(!service->running());
    }

    void freedesktopMenuGetsASubmenuAndEntries() {
        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        InstallerFixture::writeFile(fixture.drivePath("APP/TAGWR"), "#!/bin/sh\n");
        QFile(fixture.drivePath("APP/TAGWR")).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        fixture.writeIni("[GruppenDateien]\r\nTAGWR=Tagwright,TAGWR.ICO\r\n"
                         "LIESMICH.TXT=Liesmich\r\n");
        installState().groupName = "Werkzeuge";
        CreateProgramGroup(nullptr);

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
        const QString program = entries.filter("Name=Tagwright").value(0);
        QVERIFY(program.contains("Exec=\"" + app + "/TAGWR\"\n"));
        QVERIFY(program.contains("Icon=" + app + "/TAGWR.ICO\n"));
        const QString text = entries.filter("Name=Liesmich").value(0);
        QVERIFY(text.contains("Exec=xdg-open \"" + app + "/LIESMICH.TXT\"\n"));
        // Both entries sit in the group's submenu.
        const QString category = menu.mid(menu.indexOf("<Category>") + 10).split('<').first();
        QVERIFY(program.contains("Categories=" + category + ";"));
        QVERIFY(text.contains("Categories=" + category + ";"));
    }

    void aGroupWithoutNameMakesNoMenu() {
        InstallerFixture fixture;
        fixture.writeIni("[GruppenDateien]\r\nA.EXE=A\r\n");
        installState().groupName = "";
        CreateProgramGroup(nullptr);
        QVERIFY(desktopEntries().isEmpty());
        QVERIFY(MakeProgramGroupService()->groups().isEmpty());
    }

    void entriesCannotGainKeysOrCommands() {
        // A caption with a line break and a path with quotes and $ stay one
        // value each.
        QCOMPARE(EscapeDesktopValue("Name\nExec=rm -rf ~"), QString("Name\\nExec=rm -rf ~"));
        QCOMPARE(EscapeDesktopValue("C:\\APP"), QString("C:\\\\APP"));
        QCOMPARE(QuoteExecArgument("/a \"b\" $HOME `x` 100%\\"),
                 QString("\"/a \\\"b\\\" \\$HOME \\`x\\` 100%%\\\\\""));

        InstallerFixture fixture;
        QDir().mkpath(fixture.drivePath("APP"));
        fixture.writeIni("[GruppenDateien]\r\nA.TXT=Liesmich\r\n");
        installState().groupName = "G";
        installState().targetDirectory = "\\APP\\";
        RecordingProgramManager recorder;
        auto service = MakeProgramGroupService();
        service->execute("[CreateGroup(G)]");
        service->execute("[AddItem(C:\\APP\\$(touch X).TXT,Zeile\nExec=böse)]");
        const QStringList entries = desktopEntries();
        QCOMPARE(entries.size(), 1);
        const QStringList lines = entries[0].split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.filter(QRegularExpression("^Exec=")).size(), 1);
        QVERIFY(entries[0].contains("Name=Zeile\\nExec=böse\n"));
        QVERIFY(entries[0].contains("\\\\$(touch X).TXT\""));
    }

    void commandsAreParsed() {
        DdeCommand command;
        QVERIFY(ParseDdeCommand("[AddItem(C:\\A.EXE,A,C:\\I.ICO,2)]", command));
        QCOMPARE(command.name, QString("AddItem"));
        QCOMPARE(command.arguments, (QStringList{"C:\\A.EXE", "A", "C:\\I.ICO", "2"}));
        QVERIFY(!ParseDdeCommand("CreateGroup(X)", command));
        QVERIFY(!ParseDdeCommand("[CreateGroup]", command));
    }
};

QTEST_MAIN(TestProgramGroup)
#include "tst_program_group.moc"
