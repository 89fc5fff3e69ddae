// Windows on an X11 desktop with a window manager: the font dialog of the
// settings, tiling and cascading beside minimised windows, and the title
// bars of the fixed-size dialogs.

#include "about_box.h"
#include "application.h"
#include "document_form.h"
#include "editor_fixture.h"
#include "homepage_wizard.h"
#include "image_dialog.h"
#include "link_dialog.h"
#include "memo_edit.h"
#include "modal_questions.h"
#include "named_child.h"
#include "real_input.h"
#include "settings_dialog.h"
#include "table_builder.h"

#include <QApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Runs the settings' font button with Qt's real font dialog; when the dialog
// is up, notes the font it shows, sets pointSize (0: no change) and presses
// Enter as a user would.
QFont runFontDialog(TTabbedNotebookDlg* settings, int pointSize) {
    QFont shown;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isActiveWindow())
            return;
        watch.stop();
        shown = dialog->currentFont();
        if (pointSize) {
            QFont changed = shown;
            changed.setPointSize(pointSize);
            dialog->setCurrentFont(changed);
        }
        QVERIFY(pressKeys({"Return"}));
    });
    watch.start();
    ModalQuestions::install(nullptr);
    settings->SpeedButton2Click();
    return shown;
}

QList<QMdiSubWindow*> windows(EditorFixture& editor, bool minimized) {
    QList<QMdiSubWindow*> result;
    for (QMdiSubWindow* window : editor.main->mdiArea()->subWindowList())
        if (window->isMinimized() == minimized)
            result.append(window);
    return result;
}

// Documents of which the last `minimized` are minimised.
void documents(EditorFixture& editor, int count, int minimized) {
    for (int i = 0; i < count; ++i)
        editor.newDocument();
    const QList<TForm1*> made = editor.main->documents();
    for (int i = count - minimized; i < count; ++i)
        made[i]->showMinimized();
    QTRY_COMPARE(windows(editor, true).size(), qsizetype(minimized));
}

// Bits of the Motif window manager hints.
constexpr unsigned kFunctionAll = 0x1, kFunctionMove = 0x4, kFunctionMinimize = 0x8,
                   kFunctionMaximize = 0x10, kFunctionClose = 0x20;
constexpr unsigned kDecorationAll = 0x1, kDecorationTitle = 0x8, kDecorationMenu = 0x10,
                   kDecorationMinimize = 0x20, kDecorationMaximize = 0x40;

QDialog* dialogNamed(EditorFixture& editor, const char* name) {
    return namedChild<QDialog>(*editor.main, name);
}

} // namespace

class TestDesktopWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { setUpApplication(*qApp); }
    void cleanup() { ModalQuestions::install(nullptr); }

    // Strg+F6 goes to the next document window in the order they were made,
    // round to the first again, Strg+Umschalt+F6 to the one before: every
    // window is reached by keys, also those made before the main window was
    // shown (the documents crash recovery brings back at start).
    void ctrlF6GoesThroughEveryWindow_data() {
        QTest::addColumn<bool>("madeBeforeShown");
        QTest::newRow("made in the shown window") << false;
        QTest::newRow("made before it was shown") << true;
    }
    void ctrlF6GoesThroughEveryWindow() {
        QFETCH(bool, madeBeforeShown);
        EditorFixture editor(!madeBeforeShown);
        documents(editor, 3, 0);
        if (madeBeforeShown)
            editor.main->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.main.get()));
        const QList<TForm1*> made = editor.main->documents();
        QCOMPARE(editor.main->CurrentDocument(), made[2]);
        for (int expected : {0, 1, 2, 0}) {
            QVERIFY(pressKeys({"ctrl+F6"}));
            QTRY_COMPARE(editor.main->CurrentDocument(), made[expected]);
        }
        for (int expected : {2, 1}) {
            QVERIFY(pressKeys({"ctrl+shift+F6"}));
            QTRY_COMPARE(editor.main->CurrentDocument(), made[expected]);
        }
    }

    // The font dialog opens on the font new documents get; OK without a
    // change leaves it as it was, a change reaches the next new document.
    void fontDialogStartsOnTheDocumentFont_data() {
        QTest::addColumn<int>("pointSize");
        QTest::newRow("OK without a change") << 0;
        QTest::newRow("another size") << 14;
    }
    void fontDialogStartsOnTheDocumentFont() {
        QFETCH(int, pointSize);
        EditorFixture editor;
        TTabbedNotebookDlg* settings = editor.main->TabbedNotebookDlg;
        const QFont before = editor.main->settings().documentFont();
        const QFontInfo onScreen(before);
        QVERIFY(onScreen.fixedPitch());

        const QFont shown = runFontDialog(settings, pointSize);
        QCOMPARE(shown.family(), onScreen.family());
        QCOMPARE(shown.pointSize(), 10);
        QCOMPARE(shown.bold(), false);
        QCOMPARE(shown.italic(), false);

        editor.questions.dialogs.clear();
        ModalQuestions::install(&editor.questions);
        const QFontInfo document(editor.newDocument()->Memo1->font());
        QCOMPARE(document.family(), onScreen.family());
        QVERIFY(document.fixedPitch());
        if (pointSize) {
            QCOMPARE(document.pointSize(), pointSize);
        } else {
            QCOMPARE(editor.main->settings().documentFont(), before);
            QCOMPARE(document.pixelSize(), 13);
        }
    }

    // Tiled and cascaded windows leave the row of icons at the bottom free
    // and stay inside the document area.
    void arrangingLeavesTheIconsFree_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("minimized");
        QTest::newRow("tile, 2 of 4 minimised") << QByteArray("WindowTileItem") << 4 << 2;
        QTest::newRow("tile, 1 of 5 minimised") << QByteArray("WindowTileItem") << 5 << 1;
        QTest::newRow("cascade, 2 of 4 minimised") << QByteArray("WindowCascadeItem") << 4 << 2;
        QTest::newRow("cascade, 3 of 6 minimised") << QByteArray("WindowCascadeItem") << 6 << 3;
    }
    void arrangingLeavesTheIconsFree() {
        QFETCH(QByteArray, item);
        QFETCH(int, count);
        QFETCH(int, minimized);
        EditorFixture editor;
        documents(editor, count, minimized);
        editor.choose(item.constData());
        const QRect area = editor.main->mdiArea()->viewport()->rect();
        const QList<QMdiSubWindow*> icons = windows(editor, true);
        const QList<QMdiSubWindow*> placed = windows(editor, false);
        QCOMPARE(placed.size(), qsizetype(count - minimized));
        for (QMdiSubWindow* icon : icons) {
            QVERIFY(area.contains(icon->geometry()));
            QCOMPARE(icon->geometry().bottom(), area.bottom());
        }
        for (QMdiSubWindow* window : placed) {
            QVERIFY2(area.contains(window->geometry()), window->windowTitle().toUtf8());
            for (QMdiSubWindow* icon : icons)
                QVERIFY(!window->geometry().intersects(icon->geometry()));
        }
    }

    // A minimised window can be dragged elsewhere by its title, and stays.
    void iconsCanBeMoved() {
        EditorFixture editor;
        documents(editor, 2, 1);
        editor.choose("WindowArrangeItem");
        QMdiSubWindow* icon = windows(editor, true).first();
        const QPoint before = icon->pos();
        const QPoint grip = icon->mapToGlobal(QPoint(icon->width() / 3, icon->height() / 2));
        QVERIFY(dragMouse(grip, grip + QPoint(150, -120)));
        QTRY_COMPARE(icon->pos(), before + QPoint(150, -120));
        QVERIFY(icon->isMinimized());
    }

    // Dialogs of fixed size ask the window manager for a title bar with only
    // the close box and the system menu, and it offers neither maximising
    // nor resizing.
    void fixedSizeDialogsAskOnlyForClosing_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("about box") << QByteArray("AboutBox") << QSize(425, 252);
        QTest::newRow("settings") << QByteArray("TabbedNotebookDlg") << QSize(497, 301);
        QTest::newRow("link") << QByteArray("BtnBottomDlg") << QSize(317, 214);
        QTest::newRow("image") << QByteArray("BtnBottomDlg1") << QSize(201, 222);
        QTest::newRow("wizard") << QByteArray("Form7") << QSize(472, 295);
        QTest::newRow("table builder") << QByteArray("Form8") << QSize(427, 306);
    }
    void fixedSizeDialogsAskOnlyForClosing() {
        QFETCH(QByteArray, name);
        QFETCH(QSize, size);
        EditorFixture editor;
        QDialog* dialog = dialogNamed(editor, name.constData());
        QVERIFY(dialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->size(), size);
        // Motif hints: flags, functions, decorations.
        const QStringList hints = windowProperty(dialog->winId(), "_MOTIF_WM_HINTS");
        QCOMPARE(hints.size(), qsizetype(5));
        bool read = false;
        const unsigned functions = hints[1].toUInt(&read, 16);
        QVERIFY(read);
        const unsigned decorations = hints[2].toUInt(&read, 16);
        QVERIFY(read);
        QCOMPARE(functions & (kFunctionAll | kFunctionMinimize | kFunctionMaximize), 0u);
        QCOMPARE(functions & (kFunctionMove | kFunctionClose),
                 unsigned(kFunctionMove | kFunctionClose));
        QCOMPARE(decorations & (kDecorationAll | kDecorationMinimize | kDecorationMaximize), 0u);
        QCOMPARE(decorations & (kDecorationTitle | kDecorationMenu),
                 unsigned(kDecorationTitle | kDecorationMenu));
        QStringList actions;
        QTRY_VERIFY((actions = windowProperty(dialog->winId(), "_NET_WM_ALLOWED_ACTIONS"))
                        .contains("_NET_WM_ACTION_CLOSE"));
        for (const char* refused : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                    "_NET_WM_ACTION_RESIZE"})
            QVERIFY2(!actions.contains(refused), refused);
        dialog->hide();
    }

    // The wizard's big button shows its caption without any standard picture.
    void createButtonHasNoStandardPicture() {
        EditorFixture editor;
        QVERIFY(editor.main->Form7->BitBtn5->icon().isNull());
        QCOMPARE(editor.main->Form7->BitBtn5->text(), QString("&Erzeugen!"));
    }
};

QTEST_MAIN(TestDesktopWindows)
#include "tst_desktop_windows.moc"
