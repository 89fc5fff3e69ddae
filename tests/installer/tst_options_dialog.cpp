// The installation options dialog: the target path check, the group choice
// and the three steps behind OK.

#include "installer_fixture.h"
#include "keyboard.h"
#include "messages.h"
#include "options_dialog.h"
#include "program_group_service.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

namespace {

// Stands in for the Program Manager: a test sets whether it runs and which groups it shows.
// Commands are accepted and dropped. The dialog reads the values when it is made, so they have to
// be set before that.
class FakeProgramManager : public ProgramGroupService {
public:
    bool isRunning = true;
    QStringList shown;
    bool running() const override { return isRunning; }
    QStringList groups() const override { return shown; }
    bool execute(const QString&) override { return true; }
};

} // namespace

// Drives the options dialog and the path check behind it without an installation around them. The
// tests write an INI, set up a FakeProgramManager, build the dialog and work its children by
// object name: 101 is the path, 102 the new group, 104 the existing group, 103 its list, 1 is OK
// and 2 is cancel. What was chosen is then read from installState(), where the dialog leaves it,
// and from the message boxes.
class TestOptionsDialog : public QObject {
    Q_OBJECT

private slots:
    void targetPathIsSplit_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("drive");
        QTest::addColumn<QString>("directory");
        QTest::newRow("C:\\APP") << "C:\\APP" << 1 << "C:"
                                 << "\\APP\\";
        QTest::newRow("C:\\APP\\") << "C:\\APP\\" << 1 << "C:"
                                   << "\\APP\\";
        QTest::newRow("root") << "C:\\" << 1 << "C:"
                              << "\\";
        // A path without a backslash after the colon stays relative; only the closing backslash is
        // added.
        QTest::newRow("drive-relative") << "C:APP" << 1 << "C:"
                                        << "APP\\";
        QTest::newRow("leading blanks") << "  D:\\X" << 1 << "D:"
                                        << "\\X\\";
        QTest::newRow("no drive") << "APP" << 0 << ""
                                  << "APP\\";
        QTest::newRow("no drive, absolute") << "\\APP" << 0 << ""
                                            << "\\APP\\";
        QTest::newRow("empty") << "" << 0 << ""
                               << "\\";
    }
    void targetPathIsSplit() {
        QFETCH(QString, field);
        QFETCH(int, result);
        QFETCH(QString, drive);
        QFETCH(QString, directory);
        InstallerFixture fixture;
        // A path without a drive gives 0, but its parts are stored all the same: "APP" leaves an
        // empty drive and "APP\" as the directory.
        QCOMPARE(CheckTargetPath(field), result);
        QCOMPARE(installState().targetDrive, drive);
        QCOMPARE(installState().targetDirectory, directory);
        QCOMPARE(fixture.boxTexts(),
                 result ? QStringList{} : QStringList{"Der angegebene Pfad ist ungültig!"});
    }

    void the78thCharacterIsNotTaken() {
        InstallerFixture fixture;
        // 75 blanks, then C:X: the X is the 78th character.
        QCOMPARE(CheckTargetPath(QString(75, ' ') + "C:X"), 1);
        QCOMPARE(installState().targetDrive, QString("C:"));
        // Without the X nothing follows the colon, so the closing backslash alone makes up the
        // directory.
        QCOMPARE(installState().targetDirectory, QString("\\"));
    }

    void aDirectoryTooLongIsRefusedNotCut() {
        InstallerFixture fixture;
        // The whole text has 68 characters and fits the field. It is the directory, 1 + 65 + 1 =
        // 67 characters with both backslashes, that is too long.
        QCOMPARE(CheckTargetPath("C:\\" + QString(65, 'A')), 0);
        QCOMPARE(fixture.boxTexts().size(), 1);
        QVERIFY(fixture.boxTexts()[0].contains("ist zu lang"));
    }

    void fieldTakesCapitalsAndAtMost78Characters() {
        InstallerFixture fixture;
        fixture.writeIni("[Anwendung]\r\nPfad=C:\\TAGWR\r\n");
        FakeProgramManager programManager;
        InstallOptionsDialog dialog(nullptr, programManager);
        auto* field = dialog.findChild<QLineEdit*>("101");
        QCOMPARE(field->text(), QString("C:\\TAGWR"));
        QCOMPARE(field->maxLength(), 78);
        field->clear();
        // Typed in small letters on purpose; the field itself turns them into capitals.
        QTest::keyClicks(field, "d:\\werkzeug");
        QCOMPARE(field->text(), QString("D:\\WERKZEUG"));
    }

    void existingGroupsAreListedSorted() {
        InstallerFixture fixture;
        fixture.writeIni("[Anwendung]\r\nGruppenName=Tagwright\r\n");
        installState().windowTitle = "Install - Tagwright";
        FakeProgramManager programManager;
        // Given out of order, so that the list has to do the sorting.
        programManager.shown = {"Zubehör", "Hauptgruppe", "Autostart"};
        // The size must be known before the dialog is made, because the constructor already places
        // it.
        installState().screenWidth = 1000;
        installState().screenHeight = 700;
        InstallOptionsDialog dialog(nullptr, programManager);
        QCOMPARE(dialog.windowTitle(), QString("Install - Tagwright"));
        // Centred on the screen.
        QCOMPARE(dialog.pos(), QPoint(500 - dialog.width() / 2, 350 - dialog.height() / 2));
        auto* list = dialog.findChild<QComboBox*>("103");
        auto* existing = dialog.findChild<QRadioButton*>("104");
        auto* fresh = dialog.findChild<QRadioButton*>("102");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->itemText(0), QString("Autostart"));
        QCOMPARE(list->itemText(1), QString("Hauptgruppe"));
        QCOMPARE(list->itemText(2), QString("Zubehör"));
        QVERIFY(existing->isChecked());
        QVERIFY(!fresh->isChecked());
        // Opening selects the first group.
        QCOMPARE(list->currentIndex(), 0);
        // The first group counts as chosen from the start, so a user who presses OK at once gets a
        // group that exists.
        QCOMPARE(installState().groupName, QString("Autostart"));

        list->setCurrentIndex(2);
        QCOMPARE(installState().groupName, QString("Zubehör"));
        // Choosing a new group takes the name from the INI and hides the list, but the list keeps
        // its selection. That is why going back below yields Zubehör again and not the first
        // entry.
        fresh->click();
        QVERIFY(list->isHidden());
        QCOMPARE(installState().groupName, QString("Tagwright"));
        existing->click();
        QVERIFY(!list->isHidden());
        QCOMPARE(installState().groupName, QString("Zubehör"));
        QVERIFY(installState().createGroup);
    }

    // The list shows a long group name whole; the group the installation
    // uses is its first 79 characters, however it was chosen.
    void aLongExistingGroupNameIsCutTo79Characters_data() {
        QTest::addColumn<bool>("byRadioButton");
        QTest::newRow("chosen in the list") << false;
        QTest::newRow("bestehende Gruppe clicked") << true;
    }
    void aLongExistingGroupNameIsCutTo79Characters() {
        QFETCH(bool, byRadioButton);
        InstallerFixture fixture;
        fixture.writeIni("[Anwendung]\r\nGruppenName=Tagwright\r\n");
        // 10 + 90 = 100 characters, of which the first 79 are kept: the word, the blank and 69
        // times W.
        const QString longName = "Werkzeuge " + QString(90, 'W');
        FakeProgramManager programManager;
        // Autostart sorts before the long name, which is therefore at index 1.
        programManager.shown = {"Autostart", longName};
        InstallOptionsDialog dialog(nullptr, programManager);
        auto* list = dialog.findChild<QComboBox*>("103");
        QCOMPARE(list->itemText(1), longName);
        if (byRadioButton) {
            // The new group is chosen first, so that the later click on 104 is a real change and
            // has to set the name again.
            dialog.findChild<QRadioButton*>("102")->click();
            QCOMPARE(installState().groupName, QString("Tagwright"));
            {
                // With the list's signals held back, the new selection does not reach the state.
                // Only the click on 104 can then bring the long name there, which is the path this
                // case is about. The block ends the silence before that click.
                const QSignalBlocker quiet(list);
                list->setCurrentIndex(1);
            }
            dialog.findChild<QRadioButton*>("104")->click();
        } else {
            list->setCurrentIndex(1);
        }
        QCOMPARE(installState().groupName, longName.left(79));
    }

    void withoutProgramManagerNoGroupIsOffered() {
        InstallerFixture fixture;
        FakeProgramManager programManager;
        programManager.isRunning = false;
        InstallOptionsDialog dialog(nullptr, programManager);
        QVERIFY(dialog.findChild<QComboBox*>("103")->isHidden());
        QVERIFY(!dialog.findChild<QRadioButton*>("104")->isEnabled());
        // With createGroup cleared, the installation does not try to make a group that nobody
        // could receive.
        QVERIFY(!installState().createGroup);
    }

    void theDisabledGroupChoiceIsReadable() {
        InstallerFixture fixture;
        FakeProgramManager programManager;
        programManager.isRunning = false;
        InstallOptionsDialog dialog(nullptr, programManager);
        auto* existing = dialog.findChild<QRadioButton*>("104");
        QVERIFY(!existing->isEnabled());
        const QImage picture = existing->grab().toImage();
        // The right edge at half height lies behind the text and gives the plain background.
        const QRgb background = picture.pixel(picture.width() - 1, picture.height() / 2);
        // Some pixels of its text stand out clearly from the grey behind it.
        const int textStart = picture.width() / 4;
        int darkest = 255;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = textStart; x < picture.width(); ++x)
                darkest = std::min(darkest, qGray(picture.pixel(x, y)));
        // At least 48 of the 255 grey levels must lie between them: on a background of 200 the
        // darkest text pixel may be 152 at most.
        QVERIFY2(qGray(background) - darkest >= 48,
                 qPrintable(QString("text %1 on %2").arg(darkest).arg(qGray(background))));
    }

    void altWithALetterNeverTypesIntoThePath_data() {
        QTest::addColumn<bool>("programManagerRunning");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("existingChecked");
        // Without a Program Manager the button for an existing group is disabled, so its access
        // key has nothing to act on; the letter must still not fall through to the field.
        QTest::newRow("Alt+B without Program Manager") << false << Qt::Key_B << false;
        // Here a group exists, so 104 is checked from the start and has to stay so.
        QTest::newRow("Alt+X, no access key") << true << Qt::Key_X << true;
    }
    void altWithALetterNeverTypesIntoThePath() {
        KeyboardRules::install(); // as the program does at its start
        QFETCH(bool, programManagerRunning);
        QFETCH(Qt::Key, key);
        QFETCH(bool, existingChecked);
        InstallerFixture fixture;
        fixture.writeIni("[Anwendung]\r\nPfad=C:\\TAGWR\r\n");
        FakeProgramManager programManager;
        programManager.isRunning = programManagerRunning;
        programManager.shown = {"Zubehör"};
        InstallOptionsDialog dialog(nullptr, programManager);
        dialog.show();
        // Key presses and focus need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* field = dialog.findChild<QLineEdit*>("101");
        field->setFocus();
        // Puts the cursor at the end and selects nothing; otherwise the B typed last would replace
        // the path or land in the middle of it.
        field->end(false);
        QTest::keyClick(field, key, Qt::AltModifier);
        QCOMPARE(field->text(), QString("C:\\TAGWR"));
        QCOMPARE(dialog.findChild<QRadioButton*>("104")->isChecked(), existingChecked);
        // Without Alt the letter is typed.
        QTest::keyClick(field, Qt::Key_B);
        QCOMPARE(field->text(), QString("C:\\TAGWRB"));
    }

    void okRunsAllThreeStepsEvenAfterAFailure() {
        InstallerFixture fixture;
        // The path has no drive and the need is 0, so the first two steps fail, each with its own
        // box. No directories are listed, so the third has nothing to report.
        fixture.writeIni("[Anwendung]\r\nPfad=TAGWR\r\nPlattenBedarf=0\r\n");
        FakeProgramManager programManager;
        InstallOptionsDialog dialog(nullptr, programManager);
        dialog.findChild<QPushButton*>("1")->click();
        QCOMPARE(fixture.boxTexts(), (QStringList{"Der angegebene Pfad ist ungültig!",
                                                  "Der angegebene Plattenspeicher ist 0."}));
        QVERIFY(!installState().proceed);
        // The dialog counts as accepted even though the steps failed. Whether to go on is told by
        // proceed, not by the dialog's result.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void okWithAGoodPathMakesTheDirectories() {
        InstallerFixture fixture;
        fixture.writeIni("[Anwendung]\r\nPfad=C:\\TAGWR\r\nPlattenBedarf=1000\r\n"
                         "[Verzeichnisse]\r\n1=SEITEN\r\n");
        FakeProgramManager programManager;
        InstallOptionsDialog dialog(nullptr, programManager);
        dialog.findChild<QPushButton*>("1")->click();
        QVERIFY(fixture.answers.boxes.isEmpty());
        QVERIFY(installState().proceed);
        // TAGWR did not exist before, so the target directory and the one inside it were both
        // made, the outer one first.
        QVERIFY(QFileInfo(fixture.drivePath("TAGWR/SEITEN")).isDir());
    }

    void okWithAPathTooLongMakesNothing() {
        InstallerFixture fixture;
        // The drive and the need are good here, so the length of the directory, 1 + 70 + 1 = 72
        // characters, is the only thing that can be refused.
        fixture.writeIni("[Anwendung]\r\nPfad=C:\\" + QByteArray(70, 'A') +
                         "\r\nPlattenBedarf=1000\r\n[Verzeichnisse]\r\n1=SEITEN\r\n");
        FakeProgramManager programManager;
        InstallOptionsDialog dialog(nullptr, programManager);
        dialog.findChild<QPushButton*>("1")->click();
        QCOMPARE(fixture.boxTexts().size(), 1);
        QVERIFY(fixture.boxTexts()[0].contains("ist zu lang"));
        QVERIFY(!installState().proceed);
        // The drive's root stays empty: the refused path is not shortened to one that would fit,
        // and SEITEN is not made elsewhere.
        QVERIFY(QDir(fixture.drivePath("")).isEmpty());
    }

    void cancelAndEscapeClearProceed() {
        InstallerFixture fixture;
        FakeProgramManager programManager;
        // Set to true first, so that the check below shows the button clearing it and not merely a
        // value that was false already.
        installState().proceed = true;
        InstallOptionsDialog dialog(nullptr, programManager);
        dialog.findChild<QPushButton*>("2")->click();
        QVERIFY(!installState().proceed);
        installState().proceed = true;
        // Escape gets a dialog of its own, since the first one has already been closed, and must
        // do the same as the cancel button.
        InstallOptionsDialog again(nullptr, programManager);
        again.show();
        QTest::keyClick(&again, Qt::Key_Escape);
        QVERIFY(!installState().proceed);
        QVERIFY(QDir(fixture.drivePath("")).isEmpty());
    }
};

QTEST_MAIN(TestOptionsDialog)
#include "tst_options_dialog.moc"
