// The distribution disk as "make disk" makes it: installed, the editor finds
// its help file beside itself and opens it.

#include "help_engine.h"
#include "help_viewer.h"
#include "install_state.h"
#include "installer_fixture.h"
#include "start_up.h"
#include "window_system.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Builds a distribution disk with the project's own script, installs from it and opens the
// installed help, so that script, installer and help engine are tested as one chain. makeDisk
// returns the disk's directory, StartUp installs from there to a mapped drive C:, and the
// installed files are compared with those of the build before the help engine is pointed at the
// installed directory.
class TestInstalledHelp : public QObject {
    Q_OBJECT

    QTemporaryDir root;

    // "make disk" for the programs of this build, into a build directory of
    // its own.
    QString makeDisk() const {
        const QString build = root.filePath("build");
        QDir().mkpath(build);
        // The link lets the script find the finished programs under build/bin, while the disk it
        // makes goes to the temporary directory and not into the real build.
        QFile::link(QCoreApplication::applicationDirPath(), build + "/bin");
        QProcess script;
        // The script is named by a path relative to the source directory.
        script.setWorkingDirectory(SOURCE_DIR);
        script.start("sh", {"scripts/make-disk", build});
        // A script that takes longer than two minutes or ends with an error gives an empty path,
        // which the test reports as its own failure.
        if (!script.waitForFinished(120000) || script.exitCode() != 0)
            return {};
        return build + "/disk";
    }

private slots:
    void theInstalledEditorOpensItsHelp() {
        const QString disk = makeDisk();
        QVERIFY2(!disk.isEmpty(), "make-disk failed");
        QVERIFY(QFileInfo::exists(disk + "/TAGWR.HL_"));
        QVERIFY(InstallerFixture::readFile(disk + "/INSTALL.INI")
                    .contains("\r\nTAGWR.HL_=0,Hilfe zu Tagwright,J,J\r\n"));

        const QString drive = root.filePath("drive_c");
        QDir().mkpath(drive);
        qputenv("INSTALL_DRIVE_C", QFile::encodeName(drive));
        qputenv("INSTALL_PROGMAN", "log:" + QFile::encodeName(root.filePath("progman.log")));
        resetInstallState();
        ResetMessageLoop();
        ScriptedQuestions answers;
        answers.dialogAnswers.push_back([](QDialog* dialog) {
            dialog->findChild<QPushButton*>("1")->click();
            return dialog->result();
        });
        answers.boxAnswers.push_back(BoxAnswer::Ok);
        QVERIFY(StartUp(disk + "/install"));
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].caption, QString("Setzer++ Hinweis"));

        const QString installed = drive + "/TAGWR";
        // The program is compared byte for byte with the one in the build, so packing and
        // expanding must not have changed anything.
        QCOMPARE(InstallerFixture::readFile(installed + "/TAGWR"),
                 InstallerFixture::readFile(QCoreApplication::applicationDirPath() + "/tagwr"));
        QCOMPARE(InstallerFixture::readFile(installed + "/TAGWR.HLP"),
                 InstallerFixture::readFile(QCoreApplication::applicationDirPath() + "/tagwr.hlp"));

        // The editor looks for "tagwr.hlp" in its own directory.
        QCoreApplication::setApplicationName("Tagwright");
        QtHelpEngine help(installed);
        QWidget owner;
        // The file is asked for in small letters but was installed as TAGWR.HLP, so the engine has
        // to find it regardless of case.
        QVERIFY(help.call(&owner, "tagwr.hlp", help::Contents, {}));
        QCOMPARE(help.viewer()->browser()->documentTitle(), QString("Inhalt der Tagwright Hilfe"));
        // A jump by topic name shows that the names inside the installed file work too, and not
        // only its contents page.
        QVERIFY(help.call(&owner, "tagwr.hlp", help::Command, "JumpID(\"\",\"tabelle\")"));
        QCOMPARE(help.viewer()->browser()->documentTitle(), QString("Tabelle einfügen"));
        QVERIFY(answers.boxes.size() == 1);

        InstallState& state = installState();
        QTest::mouseClick(state.exitWindow, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(RunMessageLoop(), 0);
        delete state.mainWindow;
        resetInstallState();
    }
};

QTEST_MAIN(TestInstalledHelp)
#include "tst_installed_help.moc"
