// The tip of the day and the clock of the status line.

#include "clock_format.h"
#include "editor_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The seven tips, word for word.
const QStringList kTips = {
    "Benutzen Sie den Dialog \"Einstellungen\", um die Oberfläche von Tagwright Ihren persönliche "
    "Bedürfnissen anzupassen. So können Sie z.B. den \"Flitz\" auschalten, oder ein Template "
    "festlegen.",
    "Die Onlinehilfe hält zu all Ihren Fragen immer die passende Antwort bereit. Klicken Sie auf "
    "das Fragezeichen um eine Übersicht der Themen zu erhalten.",
    "Wollen Sie Sonderzeichen wie ÄÖÜ o.\"&\" verwenden? - Benutzen Sie die Funktion "
    "\"Sonderzeichen\", damit die Zeichen auch auf internationalen Rechnern korrekt erscheinen. ",
    "Benutzen Sie die PromptURL Technik um immer sofort beim Einfügen eines Links oder einer "
    "Adressse das URL zu definieren.",
    "Sie kennen sich nicht mit HTML aus? - Kein Problem. Der Homepage Assistent hilft Ihnen Ihre "
    "persönliche Homepage auch ohne große HTML Kentnisse zu erzeugen.",
    "Benutzen Sie die Speedbar, um die gängisten Tags einzufügen. - So brauchen Sie nicht immer "
    "das Menü \"Elemente\" zu betätigen. - Das spart Zeit!",
    "Suchen Sie etwas bestimmtes?  - Benutzen Sie die Schlüsselwortsensitive Hilfefunktion aus "
    "dem Menü \"Hilfe\".",
};

// The clock field holds this text until its timer fires for the first time, so the tests wait for
// it to change.
const char kBeforeFirstTick[] = "initialisiere Timer...";

// The search stops at direct children of the central widget, so that a Memo1 nested deeper, such
// as one inside a document, cannot be found instead.
QPlainTextEdit* tipPanel(const EditorFixture& editor) {
    return editor.main->centralWidget()->findChild<QPlainTextEdit*>("Memo1",
                                                                    Qt::FindDirectChildrenOnly);
}

QLabel* clockField(const EditorFixture& editor) {
    return editor.main->findChild<QLabel*>("Panel4");
}

// Sets the locale variables for the time of a test and puts them back.
class LocaleEnvironment {
public:
    // An empty value means that the variable is unset for the test. Each old value is saved before
    // it is overwritten. Make this object before anything that reads the locale, such as an
    // EditorFixture.
    LocaleEnvironment(const QByteArray& all, const QByteArray& time, const QByteArray& lang) {
        const QByteArray values[] = {all, time, lang};
        for (int i = 0; i < 3; ++i) {
            saved_[i] = qgetenv(kNames[i]);
            set(kNames[i], values[i]);
        }
    }
    // Runs also when a failing QCOMPARE or QVERIFY leaves the test function early, so one failed
    // row does not hand its locale to the next.
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i)
            set(kNames[i], saved_[i]);
    }

private:
    // qgetenv returns an empty array for a variable that does not exist, so an empty value has to
    // remove the variable again when the old state is put back.
    static void set(const char* name, const QByteArray& value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // The order must match the constructor's parameters, as values and names are paired by index.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_TIME", "LANG"};
    QByteArray saved_[3];
};

// Whether text is the clock text of a second from start to end.
bool isClockTextBetween(const QString& text, const ClockFormat& format, QDateTime start,
                        const QDateTime& end) {
    // Steps of one second keep the fraction of start, hence the extra second at the end. From
    // 10:00:00.9 to 10:00:02.1 the steps are 00.9, 01.9 and 02.9; without the addition the last
    // would be skipped and a correct "10:00:02" rejected.
    for (; start <= end.addSecs(1); start = start.addSecs(1))
        if (format.text(start) == text)
            return true;
    return false;
}

// The day 22 cannot be taken for a month, and the single-digit hour, minute and second show where
// a format pads with zeros.
const QDateTime kMorning(QDate(2026, 12, 22), QTime(9, 5, 7));
const QDateTime kEvening(QDate(2026, 12, 22), QTime(21, 5, 7));
// Half past midnight and noon are the two cases where a twelve-hour clock must show 12 and not 0,
// with different halves of the day. The date 2 January shows whether day and month are padded.
const QDateTime kAfterMidnight(QDate(2026, 1, 2), QTime(0, 30, 0));
const QDateTime kNoon(QDate(2026, 1, 2), QTime(12, 0, 0));

} // namespace

class TestTipsClock : public QObject {
    Q_OBJECT
private slots:
    // Each tip seen must be in kTips, and the set drops repeats, so equal sizes at the end mean
    // that all seven came up. With even draws, the chance of missing one in 300 rounds is far
    // below one in a billion.
    void everyTipIsShownAndOnlyThose() {
        EditorFixture editor;
        QAction* item = editor.menuItem("Tipszeigen1");
        QPlainTextEdit* panel = tipPanel(editor);
        QVERIFY(!item->isChecked());
        QVERIFY(!panel->isVisible());
        QSet<QString> seen;
        for (int i = 0; i < 300; ++i) {
            editor.choose("Tipszeigen1");
            QVERIFY(item->isChecked());
            QVERIFY(panel->isVisible());
            const QString tip = panel->toPlainText();
            QVERIFY2(kTips.contains(tip), qPrintable(tip));
            seen.insert(tip);
            // The same menu item hides the panel again, so each round starts from the hidden state
            // and causes a new draw.
            editor.choose("Tipszeigen1");
            QVERIFY(!item->isChecked());
            QVERIFY(!panel->isVisible());
        }
        QCOMPARE(seen.size(), kTips.size());
    }

    void everyShowingDrawsAnew() {
        // Show, hide, show: over many rounds the second showing brings
        // another tip at least once.
        EditorFixture editor;
        QPlainTextEdit* panel = tipPanel(editor);
        bool differed = false;
        // A single pair of showings may well bring the same tip twice, so only a run of 60 equal
        // pairs counts as failure. The loop ends at the first difference.
        for (int i = 0; i < 60 && !differed; ++i) {
            editor.click("SpeedButton23");
            const QString first = panel->toPlainText();
            editor.click("SpeedButton23");
            editor.click("SpeedButton23");
            // Compared before the fourth click, while the second tip is still showing. That click
            // then hides the panel for the next round.
            differed = panel->toPlainText() != first;
            editor.click("SpeedButton23");
        }
        QVERIFY(differed);
    }

    void buttonAndMenuItemShareTheCheckMark() {
        EditorFixture editor;
        auto* button = editor.main->findChild<QToolButton*>("SpeedButton23");
        // The button carries no state of its own: the check mark of the menu item is the one
        // record of whether the panel is shown. Shown by the button, the panel can therefore be
        // hidden by the item.
        QVERIFY(!button->isCheckable());
        editor.click("SpeedButton23");
        QVERIFY(editor.menuItem("Tipszeigen1")->isChecked());
        QVERIFY(tipPanel(editor)->isVisible());
        editor.choose("Tipszeigen1");
        QVERIFY(!tipPanel(editor)->isVisible());
        QVERIFY(!button->isDown());
    }

    void panelSitsUnderTheToolBars() {
        EditorFixture editor;
        auto* files = editor.main->findChild<QFrame*>("SpeedBar");
        auto* elements = editor.main->findChild<QFrame*>("Panel3");
        QPlainTextEdit* panel = tipPanel(editor);
        editor.choose("Tipszeigen1");
        // QRect::bottom() is the last row inside the rectangle, so the next free row is one
        // further: a bar at 0 with height 30 has bottom 29, and the panel starts at 30. The layout
        // may settle only after events have run, hence the waiting compare.
        QTRY_COMPARE(panel->y(), files->geometry().bottom() + 1);
        QCOMPARE(panel->height(), 34);
        QCOMPARE(panel->width(), files->width());

        editor.newDocument();
        // With a document open the element bar lies between the file bar and the panel, so the
        // panel has to move down below it.
        QTRY_COMPARE(panel->y(), elements->geometry().bottom() + 1);
        QCOMPARE(elements->y(), files->geometry().bottom() + 1);
    }

    void typingIntoThePanelChangesNothing() {
        EditorFixture editor;
        QPlainTextEdit* panel = tipPanel(editor);
        editor.choose("Tipszeigen1");
        const QString tip = panel->toPlainText();
        // The panel takes the focus so that the keys reach it as they would from a user; typing,
        // deleting, a new line and pasting must all leave the tip unchanged.
        panel->setFocus();
        QTest::keyClicks(panel, "abc");
        QTest::keyClick(panel, Qt::Key_Backspace);
        QTest::keyClick(panel, Qt::Key_Delete);
        QTest::keyClick(panel, Qt::Key_Return);
        QTest::keyClick(panel, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(panel->toPlainText(), tip);

        // Its text can be selected with the keys, and the selection still
        // shows when the focus goes elsewhere.
        QTest::keyClick(panel, Qt::Key_Home, Qt::ControlModifier);
        // Ctrl+Home has put the cursor at the start, so eight steps with Shift held select exactly
        // the first eight characters.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(panel, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(panel->textCursor().selectedText(), tip.left(8));
        const QPalette colours = panel->palette();
        // Qt paints with the Inactive colours when the window is not the active one. They must
        // equal the active highlight, and also differ from the background, or the selection could
        // not be seen.
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
                 colours.color(QPalette::Active, QPalette::Highlight));
        QVERIFY(colours.color(QPalette::Inactive, QPalette::Highlight) !=
                colours.color(QPalette::Inactive, QPalette::Base));
    }

    // The rows vary the spelling of the locale name too: with a codeset, with a modifier such as
    // "@euro", or bare, the same language and country must give the same format.
    void clockText_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("text");
        QTest::newRow("German") << "de_DE.UTF-8" << kMorning << "22.12.26 - 09:05:07";
        QTest::newRow("German, evening") << "de_DE" << kEvening << "22.12.26 - 21:05:07";
        QTest::newRow("German, after midnight")
            << "de_DE@euro" << kAfterMidnight << "02.01.26 - 00:30:00";
        QTest::newRow("English (US), evening")
            << "en_US.UTF-8" << kEvening << "12/22/26 - 9:05:07 PM";
        QTest::newRow("English (US), morning") << "en_US" << kMorning << "12/22/26 - 9:05:07 AM";
        // Hour 0 is written as 12 with AM, and neither day nor month is padded: 2 January becomes
        // 1/2/26.
        QTest::newRow("English (US), after midnight")
            << "en_US" << kAfterMidnight << "1/2/26 - 12:30:00 AM";
        QTest::newRow("English (US), noon") << "en_US" << kNoon << "1/2/26 - 12:00:00 PM";
        // Countries sharing a language still differ: the British row has a four-digit year and 24
        // hours, the Australian one a two-digit year and a lower-case pm.
        QTest::newRow("English (UK)") << "en_GB.UTF-8" << kMorning << "22/12/2026 - 09:05:07";
        QTest::newRow("English (Australia)") << "en_AU" << kEvening << "22/12/26 - 9:05:07 pm";
        QTest::newRow("C locale") << "C" << kEvening << "12/22/26 - 9:05:07 pm";
        QTest::newRow("C.UTF-8") << "C.UTF-8" << kMorning << "12/22/26 - 9:05:07 am";
        QTest::newRow("POSIX") << "POSIX" << kNoon << "1/2/26 - 12:00:00 pm";
        // An empty or unknown name falls back to the format of the C locale: month first, twelve
        // hours, lower-case am and pm.
        QTest::newRow("none") << "" << kEvening << "12/22/26 - 9:05:07 pm";
        QTest::newRow("unknown") << "xx_YY.UTF-8" << kEvening << "12/22/26 - 9:05:07 pm";
    }
    void clockText() {
        QFETCH(QString, locale);
        QFETCH(QDateTime, moment);
        QFETCH(QString, text);
        QCOMPARE(ClockFormat::forLocale(locale).text(moment), text);
    }

    void clockFollowsTheLocaleForTimes_data() {
        QTest::addColumn<QByteArray>("all");
        QTest::addColumn<QByteArray>("time");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("text");
        // The rows set the variables against each other, so the text tells which one was used:
        // LC_ALL wins over LC_TIME, and LC_TIME over LANG.
        QTest::newRow("LC_TIME") << QByteArray() << QByteArray("de_DE.UTF-8")
                                 << QByteArray("en_US.UTF-8") << "22.12.26 - 21:05:07";
        QTest::newRow("LANG alone")
            << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << "12/22/26 - 9:05:07 PM";
        QTest::newRow("LC_ALL first") << QByteArray("en_US.UTF-8") << QByteArray("de_DE.UTF-8")
                                      << QByteArray("de_DE.UTF-8") << "12/22/26 - 9:05:07 PM";
        QTest::newRow("nothing set")
            << QByteArray() << QByteArray() << QByteArray() << "12/22/26 - 9:05:07 pm";
    }
    void clockFollowsTheLocaleForTimes() {
        QFETCH(QByteArray, all);
        QFETCH(QByteArray, time);
        QFETCH(QByteArray, lang);
        QFETCH(QString, text);
        // The variables must be in place before fromEnvironment() reads them, and stay so until
        // the test function returns.
        LocaleEnvironment environment(all, time, lang);
        QCOMPARE(ClockFormat::fromEnvironment().text(kEvening), text);
    }

    // The clock field shows the longest texts of the user's locale whole,
    // and keeps the original width where that is enough.
    void clockFieldHoldsTheLocalesLongestText_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("German") << QByteArray("de_DE.UTF-8");
        QTest::newRow("English (US)") << QByteArray("en_US.UTF-8");
        QTest::newRow("English (UK)") << QByteArray("en_GB.UTF-8");
        QTest::newRow("English (Australia)") << QByteArray("en_AU.UTF-8");
        QTest::newRow("C") << QByteArray("C");
        QTest::newRow("Korean") << QByteArray("ko_KR.UTF-8");
    }
    void clockFieldHoldsTheLocalesLongestText() {
        QFETCH(QByteArray, locale);
        // Set as LC_ALL, the locale overrides the other two variables, and it must be set before
        // the editor is built, since the field's width is read right afterwards.
        LocaleEnvironment environment(locale, {}, {});
        const ClockFormat format = ClockFormat::forLocale(locale);
        EditorFixture editor;
        QLabel* field = clockField(editor);
        const int width = field->width();
        QVERIFY(width >= 115);
        // Late dates and times with two-digit parts make long texts. Both halves of the day occur,
        // because AM and PM, or their counterparts in other languages, can differ in width.
        const QDateTime moments[] = {
            QDateTime(QDate(2026, 12, 28), QTime(12, 58, 58)),
            QDateTime(QDate(2027, 11, 30), QTime(10, 59, 59)),
            QDateTime(QDate(2026, 9, 27), QTime(23, 48, 48)),
            QDateTime(QDate(2026, 5, 31), QTime(0, 0, 0)),
        };
        int needed = 0;
        for (const QDateTime& moment : moments) {
            // No events run between setting the text and measuring it, so the clock's own timer
            // cannot replace the text in between.
            field->setText(format.text(moment));
            QVERIFY2(field->sizeHint().width() <= width, qPrintable(field->text()));
            needed = std::max(needed, field->sizeHint().width());
            // The width was taken before any of these texts was set and must not follow them, or
            // the status line would shift as the time changes.
            QCOMPARE(field->width(), width);
        }
        // Where the longest text needs less than 115, the field must be exactly that wide. For
        // wider texts only the lower bound and the fit are checked.
        if (needed < 115)
            QCOMPARE(width, 115);
    }

    void firstTickShowsDateAndTime_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("German") << QByteArray("de_DE.UTF-8");
        QTest::newRow("English (US)") << QByteArray("en_US.UTF-8");
    }
    void firstTickShowsDateAndTime() {
        QFETCH(QByteArray, locale);
        // The locale goes in as LC_TIME with LC_ALL unset, because an LC_ALL inherited from the
        // surroundings would take precedence.
        LocaleEnvironment environment({}, locale, {});
        const ClockFormat format = ClockFormat::forLocale(locale);
        // Taken before the editor exists, so the first tick cannot be earlier than the start of
        // the accepted range.
        const QDateTime start = QDateTime::currentDateTime();
        EditorFixture editor(false);
        // The timer can fire only when events are processed, and none have been since the editor
        // was built, so the starting text must still be there.
        QCOMPARE(clockField(editor)->text(), QString(kBeforeFirstTick));
        auto* timer = editor.main->findChild<QTimer*>("Timer1");
        QVERIFY(timer && timer->isActive());
        // The program ticks every second; the tests' windows tick faster.
        QCOMPARE(EditorTiming{}.clockTickMs, 1000);
        QCOMPARE(timer->interval(), editorTiming().clockTickMs);
        QTRY_VERIFY(clockField(editor)->text() != kBeforeFirstTick);
        // Kept in a variable because the clock goes on ticking: the checks below must all judge
        // the same text.
        const QString shown = clockField(editor)->text();
        QVERIFY2(isClockTextBetween(shown, format, start, QDateTime::currentDateTime()),
                 qPrintable(shown));
        // Only the upper-case marks are looked for, which suits the two locales above. A row whose
        // locale writes am and pm in lower case would not pass this comparison.
        QCOMPARE(shown.contains(" PM") || shown.contains(" AM"), format.twelveHourClock());
    }

    void clockTicksWhileAModalDialogIsOpen() {
        EditorFixture editor;
        // Waits for the first tick, so that the change seen later is from one time to the next and
        // not merely from the starting text.
        QTRY_VERIFY(clockField(editor)->text() != kBeforeFirstTick);
        QDialog dialog(editor.main.get());
        QString seen;
        const QString before = clockField(editor)->text();
        // Watches the clock from inside the dialog's own loop; gives up
        // after five seconds.
        QTimer watch;
        int rounds = 0;
        connect(&watch, &QTimer::timeout, &dialog, [&] {
            // A round is counted only when the clock has not moved. After giving up, the unchanged
            // text is stored all the same, so the final check fails instead of the dialog staying
            // open for good.
            if (clockField(editor)->text() != before || ++rounds > 100) {
                seen = clockField(editor)->text();
                dialog.accept();
            }
        });
        // The zero delay lets the watch start from within the dialog's loop. exec() blocks here
        // until accept(), so the clock can change only through events handled in that loop.
        QTimer::singleShot(0, &dialog, [&] { watch.start(50); });
        dialog.exec();
        QVERIFY(seen != before);
    }
};

// The macro supplies main() with a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestTipsClock)
#include "tst_tips_clock.moc"
