// Every command of the menus and tool bars against the program's menu
// table: captions with their access keys, names, short-cuts, the order, and
// which commands wait for a document window; every tool-bar button shows
// the command of its menu item.

#include "editor_fixture.h"
#include "menu_table.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

// "level caption name short-cut" per item, "-" for a separator's caption,
// and whether the user can reach it.
QString describe(int level, const QString& caption, const QString& name, const QString& shortcut,
                 bool reachable) {
    // The texts go in through one arg call, so a percent sign in a caption is not taken for a
    // placeholder. Level 0, "H&1", "H12", no short-cut and reachable give "0 H&1 [H12]  bereit",
    // with two spaces where the short-cut is empty.
    return QString("%1 %2 [%3] %4 %5")
        .arg(level)
        .arg(caption, name, shortcut, reachable ? "bereit" : "gesperrt");
}

// Appends each item before the contents of its submenu, one level deeper. This depth-first order
// is that of the rows in kMainMenu, so both lists can be compared entry by entry.
void walk(const QList<QAction*>& items, int level, QStringList& into) {
    for (QAction* item : items) {
        into.append(describe(level, item->isSeparator() ? "-" : item->text(), item->objectName(),
                             item->shortcut().toString(),
                             !item->isSeparator() && EditorFixture::reachable(item)));
        // Null for a plain command, which ends the descent.
        if (QMenu* submenu = item->menu())
            walk(submenu->actions(), level + 1, into);
    }
}

// Derives the same lines from the flat table. A row only has its level, so the state of the menus
// above it is carried along in open.
QStringList expectedMenu(bool withDocument) {
    QStringList expected;
    // Whether each level's menu can be opened.
    QList<bool> open;
    for (const MenuItemRow& row : kMainMenu) {
        // Keeps only the entries of the menus above this row. After rows of levels 0, 1 and 2
        // there are three entries; a following level 1 row cuts them to one and then adds its own.
        // A level that skips a step would be filled with false and count as closed.
        open.resize(row.level);
        // True for an empty list, so top-level rows depend on their own flag alone.
        const bool pathOpen = std::all_of(open.begin(), open.end(), [](bool o) { return o; });
        // An item under a closed menu is out of reach even if it needs no document itself: with
        // open holding one false, a level 1 row is "gesperrt" whatever its flag.
        const bool usable = pathOpen && (withDocument || !row.needsDocument);
        // A row without a caption is a separator, written as "-" and "gesperrt" just as walk does.
        expected.append(describe(row.level, row.caption ? row.caption : "-", row.name,
                                 row.shortcut, row.caption && usable));
        open.append(usable);
    }
    return expected;
}

QList<QToolButton*> buttonsOf(QFrame* bar) {
    QList<QToolButton*> buttons = bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    // findChildren does not sort by position, while the table is compared from left to right.
    std::sort(buttons.begin(), buttons.end(),
              [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    return buttons;
}

} // namespace

// Turns the window and the tables into lists of strings and compares them whole, so a missing,
// extra, renamed or moved entry fails. A change to a menu or tool bar needs the same change in its
// table.
class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void menus_data() {
        QTest::addColumn<bool>("withDocument");
        QTest::newRow("no document") << false;
        QTest::newRow("a document") << true;
    }
    void menus() {
        QFETCH(bool, withDocument);
        EditorFixture editor;
        if (withDocument)
            QVERIFY(editor.newDocument());
        QStringList shown;
        walk(editor.main->menuBar()->actions(), 0, shown);
        QCOMPARE(shown, expectedMenu(withDocument));
    }

    // Every command is one action: one object of its name in the window.
    void everyCommandIsOneAction() {
        EditorFixture editor;
        // Separator rows are skipped. A count of 0 means the command is missing, 2 that a second
        // action carries its name.
        for (const MenuItemRow& row : kMainMenu)
            if (row.caption)
                QVERIFY2(editor.main->findChildren<QAction*>(row.name).size() == 1, row.name);
    }

    void toolBars_data() {
        QTest::addColumn<bool>("withDocument");
        QTest::newRow("no document") << false;
        QTest::newRow("a document") << true;
    }
    void toolBars() {
        QFETCH(bool, withDocument);
        EditorFixture editor;
        if (withDocument)
            QVERIFY(editor.newDocument());
        QStringList shown;
        // The bars must come in the order of their rows in kToolButtons, because both are joined
        // into one list.
        for (const char* bar : {"SpeedBar", "Panel3"}) {
            auto* panel = editor.main->findChild<QFrame*>(bar);
            QVERIFY2(panel, bar);
            for (QToolButton* button : buttonsOf(panel))
                shown.append(QString("%1 %2 %3 \"%4\" \"%5\" %6")
                                 .arg(bar, button->objectName())
                                 .arg(button->x())
                                 .arg(button->text(), button->toolTip(),
                                      button->isEnabled() && panel->isVisible() ? "bereit"
                                                                                : "gesperrt"));
        }
        QStringList expected;
        // The position is compared too: row.left has to equal the button's x within its bar.
        for (const ToolButtonRow& row : kToolButtons)
            expected.append(QString("%1 %2 %3 \"%4\" \"%5\" %6")
                                .arg(row.bar, row.name)
                                .arg(row.left)
                                .arg(row.caption, row.toolTip,
                                     withDocument || !row.needsDocument ? "bereit" : "gesperrt"));
        QCOMPARE(shown, expected);
    }

    // A button follows its menu item's command: disabled with it, enabled
    // with it, and a click runs it.
    void buttonsShowTheirItemsCommand() {
        EditorFixture editor;
        editor.newDocument();
        for (const ToolButtonRow& row : kToolButtons) {
            // Some buttons have no menu item to follow.
            if (!row.item)
                continue;
            QAction* item = editor.menuItem(row.item);
            auto* button = editor.main->findChild<QToolButton*>(row.name);
            QVERIFY2(item && button, row.name);
            // Switched off first and then on, so both changes are seen whatever the state was
            // before, and the item ends enabled.
            item->setEnabled(false);
            QVERIFY2(!button->isEnabled(), row.name);
            item->setEnabled(true);
            QVERIFY2(button->isEnabled(), row.name);
        }
        QAction* copy = editor.menuItem("EditCopyItem");
        int runs = 0;
        connect(copy, &QAction::triggered, this, [&runs] { ++runs; });
        editor.click("SpeedButton5");
        // Exactly one: 0 would mean the button is not connected, 2 that a click runs the command
        // twice.
        QCOMPARE(runs, 1);
    }

    // The headings pop-up's items run the headings of the menu.
    void headingsPopup() {
        EditorFixture editor;
        editor.newDocument();
        auto* popup = editor.main->findChild<QMenu*>("PopupMenu1");
        QVERIFY(popup);
        QStringList shown;
        walk(popup->actions(), 0, shown);
        // The names are compared exactly, including "H1" for the fourth item. All six are
        // reachable because a document is open.
        QCOMPARE(shown, QStringList({describe(0, "H&1", "H12", "", true),
                                     describe(0, "H&2", "H22", "", true),
                                     describe(0, "H&3", "H32", "", true),
                                     describe(0, "H&4", "H1", "", true),
                                     describe(0, "H&5", "H52", "", true),
                                     describe(0, "H&6", "H62", "", true)}));
    }
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
