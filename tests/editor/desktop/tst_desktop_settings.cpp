// The settings dialog "Grundeinstellungen" on an X11 desktop: the access keys
// of both its pages, pressed as real keys.

#include "advanced_page.h"
#include "application.h"
#include "editor_fixture.h"
#include "real_input.h"
#include "settings_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

namespace {

// What the keys did: the page shown, the control with the focus, the
// options that changed and the last help call.
QString outcome(EditorFixture& editor, const Settings& before) {
    TTabbedNotebookDlg* dialog = editor.main->TabbedNotebookDlg;
    QStringList changed;
    for (const SwitchRow& row : switchRows())
        if (editor.main->settings().isOn(row.which) != before.isOn(row.which))
            changed.append(row.key);
    for (const ChoiceRow& row : choiceRows())
        if (editor.main->settings().choice(row.which) != before.choice(row.which))
            changed.append(row.key);
    const QWidget* focus = QApplication::focusWidget();
    return QString("Seite %1, Fokus %2, geändert: %3, Hilfe: %4")
        .arg(dialog->TabbedNotebook1->currentWidget()->objectName(),
             focus ? focus->objectName() : QString("-"), changed.join(','),
             editor.help.calls.value(editor.help.calls.size() - 1));
}

} // namespace

class TestDesktopSettings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp); }

    // Keys pressed in the dialog, which shows the page given first.
    void accessKeys_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        const QString help = "102 JumpID(\"\",\"optionen\")";
        QTest::newRow("Optionen: Alt+Z word wrap")
            << 0 << QStringList{"alt+z"}
            << "Seite Optionen, Fokus CheckBox1, geändert: Zeilenumbruch, Hilfe: ";
        // The key no longer stands twice on the page: the button is pressed.
        QTest::newRow("Optionen: Alt+H help")
            << 0 << QStringList{"alt+h"}
            << "Seite Optionen, Fokus qt_tabwidget_tabbar, geändert: , Hilfe: " + help;
        // "&Editoroptionen:" and the tab "&Erweitert" share the letter: the
        // first press goes to the group, the second to the tab.
        QTest::newRow("Optionen: Alt+E")
            << 0 << QStringList{"alt+e"} << "Seite Optionen, Fokus CheckBox1, geändert: , Hilfe: ";
        QTest::newRow("Optionen: Alt+E Alt+E")
            << 0 << QStringList{"alt+e", "alt+e"}
            << "Seite Erweitert, Fokus qt_tabwidget_tabbar, geändert: , Hilfe: ";
        QTest::newRow("Erweitert: Alt+S highlighting")
            << 1 << QStringList{"alt+s"}
            << "Seite Erweitert, Fokus Hervorheben, geändert: Hervorheben, Hilfe: ";
        QTest::newRow("Erweitert: Alt+Z line ends")
            << 1 << QStringList{"alt+z"}
            << "Seite Erweitert, Fokus ZeilenendenBeibehalten, geändert: ZeilenendenBeibehalten, "
               "Hilfe: ";
        QTest::newRow("Erweitert: Alt+K, Down")
            << 1 << QStringList{"alt+k", "Down"}
            << "Seite Erweitert, Fokus KodierungNeuerDokumente, geändert: KodierungNeuerDokumente, "
               "Hilfe: ";
        QTest::newRow("Erweitert: Alt+H help")
            << 1 << QStringList{"alt+h"}
            << "Seite Erweitert, Fokus qt_tabwidget_tabbar, geändert: , Hilfe: " + help;
        QTest::newRow("Erweitert: Alt+O back, Alt+Z word wrap")
            << 1 << QStringList{"alt+o", "alt+z"}
            << "Seite Optionen, Fokus CheckBox1, geändert: Zeilenumbruch, Hilfe: ";
    }
    void accessKeys() {
        QFETCH(int, page);
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        EditorFixture editor;
        TTabbedNotebookDlg* dialog = editor.main->TabbedNotebookDlg;
        dialog->TabbedNotebook1->setCurrentIndex(page);
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        Settings before;
        for (const SwitchRow& row : switchRows())
            before.setOn(row.which, editor.main->settings().isOn(row.which));
        QVERIFY(pressKeys(keys));
        QTRY_COMPARE(outcome(editor, before), expected);
        dialog->hide();
    }
};

QTEST_MAIN(TestDesktopSettings)
#include "tst_desktop_settings.moc"
