// Start-up: INSTALL.INI beside the program, the run-wide state, the windows.

#include "install_state.h"
#include "installer_fixture.h"
#include "messages.h"
#include "start_up.h"
#include "window_system.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Each test gets a ScriptedQuestions before it calls StartUp and reads the boxes and dialogs
// raised back from it. The state is run-wide, so each test resets it first.
class TestStartUp : public QObject {
    Q_OBJECT

    static void closeWindows() {
        // The state holds the pointer to the main window, so the window goes before the state is
        // reset. The exit and status windows have it as their parent widget, and Qt deletes them
        // along with it.
        delete installState().mainWindow;
        resetInstallState();
    }

private slots:
    void missingIniGives100AndNoWindow() {
        ScriptedQuestions answers;
        resetInstallState();
        QTemporaryDir program;
        // Nothing named "install" is created; the path serves to tell StartUp which directory to
        // search for INSTALL.INI.
        QCOMPARE(StartUp(program.filePath("install")), false);
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].text,
                 QString("INSTALL.INI nicht vorhanden. Installation wird abgebrochen!"));
        QCOMPARE(answers.boxes[0].caption, QString("Setzer++ Fehler"));
        QCOMPARE(answers.boxes[0].icon, BoxIcon::Stop);
        QCOMPARE(installState().mainWindow, nullptr);
        // For the same path InstallerMain returns 0, although StartUp reported false.
        QCOMPARE(InstallerMain(program.filePath("install")), 0);
    }

    void iniIsReadFromTheProgramsDirectoryNotTheCurrentOne_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("notice");
        QTest::newRow("with name")
            << QByteArray("[Anwendung]\r\nName=Tagwright\r\n") << "Install - Tagwright"
            << "'Tagwright' konnte nicht installiert werden.";
        // The section exists but has no Name, so the name becomes empty: the title keeps its
        // trailing blank and the notice shows two bare quotes.
        QTest::newRow("without name")
            << QByteArray("[Anwendung]\r\nPfad=C:\\TAGWR\r\n") << "Install - "
            << "'' konnte nicht installiert werden.";
    }
    void iniIsReadFromTheProgramsDirectoryNotTheCurrentOne() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, title);
        QFETCH(QString, notice);
        ScriptedQuestions answers;
        resetInstallState();
        qunsetenv("INSTALL_WINDIR");
        QTemporaryDir program;
        QTemporaryDir elsewhere;
        InstallerFixture::writeFile(program.filePath("INSTALL.INI"), ini);
        // A decoy in the current directory: if it were read, the title would be "Install -
        // Falsch".
        InstallerFixture::writeFile(elsewhere.filePath("INSTALL.INI"),
                                    "[Anwendung]\r\nName=Falsch\r\n");
        const QString previous = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());
        const bool started = StartUp(program.filePath("install"));
        // The directory is restored before the first check, because a failing QVERIFY leaves the
        // function and later tests would then run in a directory that is being removed.
        QDir::setCurrent(previous);
        QVERIFY(started);
        const InstallState& state = installState();
        QCOMPARE(state.windowTitle, title);
        QCOMPARE(state.iniPath, program.filePath("INSTALL.INI"));
        QCOMPARE(state.sourceDirectory, program.path() + "/");
        QCOMPARE(state.windowsDirectory, QString("C:\\WINDOWS\\"));
        QCOMPARE(state.systemDirectory, QString("C:\\WINDOWS\\SYSTEM\\"));
        // The installation ran: the dialog (closed unanswered) and the final box.
        QCOMPARE(answers.dialogs.size(), 1);
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].text, notice);
        closeWindows();
    }

    void windowsAreMadeAsDescribed() {
        ScriptedQuestions answers;
        resetInstallState();
        qputenv("INSTALL_WINDIR", "D:\\WIN31\\");
        QTemporaryDir program;
        InstallerFixture::writeFile(program.filePath("INSTALL.INI"), "[Anwendung]\r\nName=X\r\n");
        QVERIFY(StartUp(program.filePath("install")));
        qunsetenv("INSTALL_WINDIR");
        const InstallState& state = installState();
        QCOMPARE(state.systemDirectory, QString("D:\\WIN31\\SYSTEM\\"));
        QVERIFY(state.lineHeight > 0);
        QCOMPARE(state.mainWindow->className(), QString("SZInstallMain"));
        QCOMPARE(state.mainWindow->windowTitle(), QString("Install - X"));
        QCOMPARE(state.mainWindow->geometry(), QRect(0, 0, state.screenWidth, state.screenHeight));
        QCOMPARE(state.exitWindow->className(), QString("SZBitmapWindow"));
        QCOMPARE(state.exitWindow->parentWidget(), state.mainWindow);
        QCOMPARE(state.statusWindow->className(), QString("SZStatusWindows"));
        QCOMPARE(state.statusWindow->windowTitle(), QString("FAKE"));
        QCOMPARE(state.statusWindow->parentWidget(), state.mainWindow);
        // The status window's first paint has run the installation, which
        // showed it in its normal place and hid it at the end.
        QVERIFY(!state.firstPaint);
        QVERIFY(!state.statusWindow->isMinimised());
        QVERIFY(state.statusWindow->isHidden());
        // The width of 360 is centred by subtracting half of it, while the top is a fixed 50 above
        // the middle. On a 640 x 480 screen with a line height of 16 this is x = 140, y = 190,
        // height 138.
        QCOMPARE(state.statusWindow->geometry(),
                 QRect(state.screenWidth / 2 - 180, state.screenHeight / 2 - 50, 360,
                       8 * state.lineHeight + 10));
        closeWindows();
    }
};

QTEST_MAIN(TestStartUp)
#include "tst_start_up.moc"
