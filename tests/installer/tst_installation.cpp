// The whole installation in the test process: start-up, the options dialog,
// copying, the program group, the final message and the exit button; and
// the main window's picture.

#include "installer_fixture.h"
#include "main_window.h"
#include "start_up.h"
#include "status_window.h"
#include "szdd.h"
#include "window_system.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

// The wParam of each WM_USER + 1 message to the status window, in order of arrival. makeDisk
// empties it, so it holds the figures of one installation.
QList<int> progress;

// Window procedure registered in place of STATUSWNDPROC. It notes the progress messages and hands
// every message on, so the status window still works as usual.
LRESULT recordingStatus(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 1)
        progress.append(wParam);
    return STATUSWNDPROC(window, message, wParam, lParam);
}

// Packs data in the SZDD format. The missing character is the one the underscore replaces in the
// file name: 'R' turns TAGW_ back into TAGWR, 'M' turns BEISPIEL.HT_ into BEISPIEL.HTM.
QByteArray compressedFile(const QByteArray& data, char missing) {
    const auto file = szdd::compress(
        {reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())},
        std::uint8_t(missing));
    // This constructor copies the bytes, so the result does not depend on the local buffer.
    return QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
}

// Makes a scripted answer that presses the button with the given object name, "1" for OK or "2"
// for cancel, and returns the dialog's result. Only the pointer is captured, so the name must live
// until the dialog has been answered.
std::function<int(QDialog*)> click(const char* button) {
    return [button](QDialog* dialog) {
        dialog->findChild<QPushButton*>(button)->click();
        return dialog->result();
    };
}

} // namespace

// Runs installations inside the test process, with scripted answers in place of a user. makeDisk
// lays out a source disk and an empty drive under root, points the environment at them and resets
// the shared state; StartUp then does the whole installation before it returns, and
// pressExitAndEnd runs the message loop to its end and removes the main window. The last two tests
// skip the installation and look at the windows' pictures and positions directly.
class TestInstallation : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString disk() const { return root.filePath("disk"); }
    QString drive() const { return root.filePath("drive_c"); }
    QString log() const { return root.filePath("progman.log"); }
    // 200000 bytes, half of the 400000 the INI declares; the first progress figure of 50 rests on
    // this ratio. The tail is one repeated letter, the head is sample data.
    const QByteArray program = InstallerFixture::sample(120000) + QByteArray(80000, 'T');

    void makeDisk(const QByteArray& groupLine = "GruppenName=Werkzeuge\r\n") {
        // All tests share root, so everything an earlier one left there, the log included, has to
        // go before the new disk is laid out.
        QDir(root.path()).removeRecursively();
        QDir().mkpath(disk());
        QDir().mkpath(drive());
        // The leading number of a [Dateien] line picks the place: 0 is the target directory, 1 the
        // first entry of [Verzeichnisse], so BEISPIEL ends up in SEITEN. The third field is J for
        // the two compressed files and N for the plain one.
        InstallerFixture::writeFile(disk() + "/INSTALL.INI",
                                    "[Anwendung]\r\nName=Tagwright\r\nPfad=C:\\TAGWR\r\n"
                                    "PlattenBedarf=400000\r\n" +
                                        groupLine +
                                        "[Verzeichnisse]\r\n1=SEITEN\r\n"
                                        "[Dateien]\r\nTAGW_=0,Tagwright,J,J\r\n"
                                        "LIESMICH.TXT=0,Informationen,N,J\r\n"
                                        "BEISPIEL.HT_=1,Beispiel,J,N\r\n"
                                        "[GruppenDateien]\r\nTAGWR=Tagwright\r\n"
                                        "LIESMICH.TXT=Liesmich,,3\r\n");
        InstallerFixture::writeFile(disk() + "/TAGW_", compressedFile(program, 'R'));
        InstallerFixture::writeFile(disk() + "/LIESMICH.TXT", QByteArray(4000, 'L'));
        InstallerFixture::writeFile(disk() + "/BEISPIEL.HT_", compressedFile("<HTML>", 'M'));
        qputenv("INSTALL_DRIVE_C", QFile::encodeName(drive()));
        // With the "log:" prefix the Program Manager commands are written to this file, where a
        // test can read them. A test that wants another setting must change it after makeDisk.
        qputenv("INSTALL_PROGMAN", "log:" + QFile::encodeName(log()));
        resetInstallState();
        ResetMessageLoop();
        progress.clear();
        // Registered before StartUp so that the status window it creates reports to
        // recordingStatus. The class outlives a single test, hence the question first.
        if (!IsClassRegistered(statusWindowClass))
            RegisterClass({statusWindowClass, recordingStatus, false});
    }

    // Start-up runs the whole installation; then the exit button ends it.
    static void pressExitAndEnd() {
        InstallState& state = installState();
        QTest::mouseClick(state.exitWindow, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(state.exitPictureShown, 1);
        // The loop returns only once the click has asked for the end, and 0 is the exit code of a
        // normal end.
        QCOMPARE(RunMessageLoop(), 0);
        // The window is reached through the shared state, so it is deleted first and the state
        // reset afterwards.
        delete state.mainWindow;
        resetInstallState();
    }

private slots:
    void initTestCase() { useShortWaits(); }

    void aWholeInstallation() {
        makeDisk();
        ScriptedQuestions answers;
        // Starts as true so that the test also fails if the dialog never appears and the callback
        // never runs.
        bool pressedDuringInstallation = true;
        answers.dialogAnswers.push_back([&](QDialog* dialog) {
            // A click on the exit button while the installation runs waits.
            QTest::mouseClick(installState().exitWindow, Qt::LeftButton);
            pressedDuringInstallation = installState().exitPressed;
            return click("1")(dialog);
        });
        answers.boxAnswers.push_back(BoxAnswer::Ok);
        // No file named install is written to the disk; the path tells the installer which
        // directory it was started from.
        QVERIFY(StartUp(disk() + "/install"));

        QVERIFY(!pressedDuringInstallation);
        QCOMPARE(answers.boxes.size(), 1);
        QCOMPARE(answers.boxes[0].caption, QString("Setzer++ Hinweis"));
        QCOMPARE(answers.boxes[0].icon, BoxIcon::None);
        QCOMPARE(answers.boxes[0].text,
                 QString("'Tagwright' wurde erfolgreich installiert und eine Programmgruppe "
                         "angelegt."));
        QCOMPARE(InstallerFixture::readFile(drive() + "/TAGWR/TAGWR"), program);
        QCOMPARE(InstallerFixture::readFile(drive() + "/TAGWR/LIESMICH.TXT"),
                 QByteArray(4000, 'L'));
        QCOMPARE(InstallerFixture::readFile(drive() + "/TAGWR/SEITEN/BEISPIEL.HTM"), "<HTML>");
        // 200 000 bytes expanded at once, then the plain file and the page.
        QCOMPARE(progress, (QList<int>{50, 51, 51}));
        // The log shows no groups, so the dialog starts with a new one.
        QCOMPARE(InstallerFixture::readFile(log()),
                 QByteArray("[CreateGroup(Werkzeuge)]\n[ShowGroup(Werkzeuge,1)]\n"
                            "[AddItem(C:\\TAGWR\\TAGWR,Tagwright)]\n"
                            "[AddItem(C:\\TAGWR\\LIESMICH.TXT,Liesmich,C:\\TAGWR\\3,0)]\n"));
        // Only the status window goes away by itself; the main window stays until the exit button
        // is pressed.
        QVERIFY(installState().statusWindow->isHidden());
        QVERIFY(installState().mainWindow->isVisible());
        pressExitAndEnd();
    }

    void finalMessages_data() {
        QTest::addColumn<QByteArray>("programManager");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<bool>("breakDisk");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("copied");
        QTest::newRow("cancelled") << QByteArray() << QByteArray("2") << false
                                   << "'Tagwright' konnte nicht installiert werden." << false;
        QTest::newRow("no Program Manager") << QByteArray("none") << QByteArray("1") << false
                                            << "'Tagwright' wurde erfolgreich installiert." << true;
        QTest::newRow("copy fails") << QByteArray() << QByteArray("1") << true
                                    << "'Tagwright' konnte nicht installiert werden." << false;
    }
    void finalMessages() {
        QFETCH(QByteArray, programManager);
        QFETCH(QByteArray, button);
        QFETCH(bool, breakDisk);
        QFETCH(QString, message);
        QFETCH(bool, copied);
        makeDisk();
        // Must come after makeDisk, which sets the variable to the log.
        if (!programManager.isEmpty())
            qputenv("INSTALL_PROGMAN", programManager);
        // LIESMICH.TXT is the second of three files, so the copying breaks off before
        // BEISPIEL.HT_, and the missing page shows that nothing was copied after the failure.
        if (breakDisk)
            QFile::remove(disk() + "/LIESMICH.TXT");
        ScriptedQuestions answers;
        answers.dialogAnswers.push_back(click(button.constData()));
        // Two answers are ready because a box of its own may come before the final one; the checks
        // look only at the last box.
        answers.boxAnswers = {BoxAnswer::Ok, BoxAnswer::Ok};
        QVERIFY(StartUp(disk() + "/install"));
        QCOMPARE(answers.boxes.last().text, message);
        QCOMPARE(answers.boxes.last().caption, QString("Setzer++ Hinweis"));
        QCOMPARE(QFileInfo::exists(drive() + "/TAGWR/SEITEN/BEISPIEL.HTM"), copied);
        // No commands reach the log in any of the three cases: after a cancel, without a Program
        // Manager, or after a failed copy.
        QVERIFY(!QFileInfo::exists(log()));
        pressExitAndEnd();
    }

    void theFinalBoxSaysWhatTheMenuGot_data() {
        QTest::addColumn<QByteArray>("groupLine");
        QTest::addColumn<bool>("menuWritable");
        QTest::addColumn<QStringList>("boxes");
        const QString withGroup =
            "'Tagwright' wurde erfolgreich installiert und eine Programmgruppe angelegt.";
        QTest::newRow("named group")
            << QByteArray("GruppenName=Werkzeuge\r\n") << true << QStringList{withGroup};
        // Without a GruppenName line a group is still made, so the final text is the same as with
        // one.
        QTest::newRow("no group name") << QByteArray() << true << QStringList{withGroup};
        QTest::newRow("menu cannot be written")
            << QByteArray("GruppenName=Werkzeuge\r\n") << false
            << QStringList{"Die Programmgruppe konnte nicht angelegt werden: Die Einträge des "
                           "Anwendungsmenüs lassen sich nicht schreiben.",
                           "'Tagwright' wurde erfolgreich installiert."};
    }
    void theFinalBoxSaysWhatTheMenuGot() {
        QFETCH(QByteArray, groupLine);
        QFETCH(bool, menuWritable);
        QFETCH(QStringList, boxes);
        makeDisk(groupLine);
        // A program on the disk stays one where it is installed.
        QFile(disk() + "/TAGW_")
            .setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The application menu of the user.
        qunsetenv("INSTALL_PROGMAN");
        // Worked out before XDG_DATA_HOME is changed below, so the later listing looks in the
        // usual place in both cases.
        const QString applications =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/applications";
        QDir(applications).removeRecursively();
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        // The data directory is placed below a plain file. No directory can be made there,
        // whatever rights the user has.
        if (!menuWritable) {
            InstallerFixture::writeFile(root.filePath("file"), "");
            qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("file/data")));
        }
        ScriptedQuestions answers;
        answers.dialogAnswers.push_back(click("1"));
        answers.boxAnswers = {BoxAnswer::Ok, BoxAnswer::Ok};
        // The result is kept and the environment put back before it is checked, because a failing
        // QVERIFY leaves the test at once.
        const bool started = StartUp(disk() + "/install");
        qputenv("XDG_DATA_HOME", dataHome);
        QVERIFY(started);
        QStringList texts;
        for (const MessageBoxRequest& box : answers.boxes)
            texts.append(box.text);
        // The whole list is compared, so a menu that cannot be written must give its own box first
        // and a final text that does not mention a group.
        QCOMPARE(texts, boxes);
        QCOMPARE(InstallerFixture::readFile(drive() + "/TAGWR/TAGWR"), program);
        // With a group in the box, its items are in the menu and start what was installed.
        const QStringList entries = QDir(applications).entryList({"tagwright-*.desktop"});
        // Two entries, one for each line of [GruppenDateien].
        QCOMPARE(entries.size(), menuWritable ? 2 : 0);
        QByteArray all;
        for (const QString& entry : entries)
            all += InstallerFixture::readFile(applications + "/" + entry);
        // The line break directly after the closing quotation mark shows that the command carries
        // no arguments. The entries are joined first, so their order does not matter.
        QCOMPARE(all.contains("Exec=\"" + QFile::encodeName(drive()) + "/TAGWR/TAGWR\"\n"),
                 menuWritable);
        pressExitAndEnd();
    }

    void gradientBandsAndName() {
        InstallerFixture fixture;
        fixture.writeIni("[Anwendung]\r\nName=X\r\n");
        RegisterInstallerClasses();
        std::unique_ptr<Window> main(CreateWindow(mainWindowClass, "", nullptr, 0, 0, 640, 480));
        ShowWindow(main.get(), ShowCommand::Normal);
        UpdateWindow(main.get());
        const QImage picture = main->surface();
        // Bands of 480 / 64 + 1 = 8 pixels: the top one is band 59, red 236.
        QCOMPARE(picture.pixel(600, 0), qRgb(236, 0, 0));
        QCOMPARE(picture.pixel(600, 7), qRgb(236, 0, 0));
        // Each band is 4 weaker in red: row 8 starts band 58, and 58 * 4 = 232. Sixty bands of 8
        // rows fill the 480, so the last row belongs to band 0 and is black. Column 600 keeps
        // clear of the name at the left.
        QCOMPARE(picture.pixel(600, 8), qRgb(232, 0, 0));
        QCOMPARE(picture.pixel(600, 479), qRgb(0, 0, 0));
        // No name: nothing but the gradient.
        bool white = false;
        for (int y = 10; y < 80 && !white; ++y)
            for (int x = 10; x < 80 && !white; ++x)
                white = picture.pixel(x, y) == qRgb(255, 255, 255);
        QVERIFY(!white);

        // The INI has named X all along, yet nothing was drawn: the picture takes the name from
        // the state. The window has to be invalidated to be painted again.
        installState().applicationName = "X";
        InvalidateRect(main.get(), true);
        UpdateWindow(main.get());
        const QImage named = main->surface();
        // 1000 lies outside the rows searched, so a colour that is never found fails the checks
        // below.
        int firstWhite = 1000, firstBlack = 1000;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 90; ++x) {
                if (named.pixel(x, y) == qRgb(255, 255, 255))
                    firstWhite = std::min(firstWhite, y);
                // Down to row 89 the gradient is still at band 48, red 192, so black in this
                // corner can only come from the shadow.
                if (named.pixel(x, y) == qRgb(0, 0, 0))
                    firstBlack = std::min(firstBlack, y);
            }
        QVERIFY(firstWhite >= 10 && firstWhite < 90);
        // The shadow lies 5 pixels lower.
        QVERIFY(firstBlack >= firstWhite + 3 && firstBlack <= firstWhite + 7);
    }

    void exitButtonSitsBottomRight() {
        InstallerFixture fixture;
        installState().screenWidth = 640;
        installState().screenHeight = 480;
        RegisterInstallerClasses();
        std::unique_ptr<Window> main(CreateWindow(mainWindowClass, "", nullptr, 0, 0, 640, 480));
        Window* exit = CreateWindow(exitWindowClass, "", main.get(), 640, 480, 1, 1);
        // The size of 1 by 1 asked for is replaced by 96 by 64. The place leaves 640 - 496 - 96 =
        // 48 pixels free at the right and 480 - 400 - 64 = 16 at the bottom.
        QCOMPARE(exit->geometry(), QRect(496, 400, 96, 64));
        ShowWindow(main.get(), ShowCommand::Normal);
        ShowWindow(exit, ShowCommand::Normal);
        UpdateWindow(exit);
        // Picture 0 is the button at rest; after a press pressExitAndEnd expects picture 1.
        QCOMPARE(exit->surface(), installState().exitPictures[0]);
    }
};

QTEST_MAIN(TestInstallation)
#include "tst_installation.moc"
