/*
 * Drives the editor's real main window from tests, by object names and key events. The constructor
 * makes the windows; newDocument and open then go through choose, which finds an item, checks that
 * a user could reach it and triggers it. Answers to modal questions are queued, so open puts the
 * path in place before it triggers the command that asks for it.
 */
#include "editor_fixture.h"

#include "document_form.h"
#include "memo_edit.h"
#include "named_child.h"
#include "startup.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

RecordingHelpEngine::RecordingHelpEngine() {
    HelpEngine::install(this);
}

RecordingHelpEngine::~RecordingHelpEngine() {
    HelpEngine::install(nullptr);
}

bool RecordingHelpEngine::call(QWidget*, const QString& helpFile, unsigned command,
                               const QString& data) {
    calls.append(QString::number(command, 16) + ' ' + data);
    return accept && helpFile == kHelpFile;
}

EditorFixture::EditorFixture(bool show) : main(createEditorWindows()) {
    // A control looked up by a name that finds nothing fails the test.
    QTest::failOnWarning(QRegularExpression("Bedienelement|Befehl ohne"));
    if (show) {
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
}

// Members go in reverse order of declaration, so the windows in main are destroyed while the help
// engine, the scripted answers and the short timing still exist.
EditorFixture::~EditorFixture() = default;

TForm1* EditorFixture::newDocument() {
    choose("FileNewItem");
    return main->CurrentDocument();
}

TForm1* EditorFixture::open(const QString& path) {
    questions.fileAnswers.push_back(path);
    choose("FileOpenItem");
    return main->CurrentDocument();
}

void EditorFixture::type(QWidget* widget, const QString& text) {
    // Going by code points keeps a character beyond U+FFFF in one event instead of two surrogate
    // halves; the key code is 0, so only the event's text carries it.
    for (char32_t ch : text.toUcs4()) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&ch, 1));
        QApplication::sendEvent(widget, &press);
    }
}

MemoEdit* EditorFixture::memo() const {
    TForm1* document = main->CurrentDocument();
    return document ? document->Memo1 : nullptr;
}

// Climbs from the item to each menu that holds it, then to that menu's own action, up to the menu
// bar. Holders that are no QMenu, such as tool bars, are passed over.
bool EditorFixture::reachable(QAction* item) {
    if (!item->isEnabled())
        return false;
    // A disabled menu cannot be opened, whatever its items say.
    for (QObject* holder : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            if (menu->menuAction() != item && !reachable(menu->menuAction()))
                return false;
    return true;
}

QAction* EditorFixture::menuItem(const char* name) const {
    if (auto* item = main->menuBar()->findChild<QAction*>(name))
        return item;
    return main->findChild<QAction*>(name);
}

void EditorFixture::choose(const char* menuItemName) const {
    QAction* item = menuItem(menuItemName);
    QVERIFY2(item, menuItemName);
    QVERIFY2(reachable(item), menuItemName);
    item->trigger();
}

void EditorFixture::click(const char* buttonName) const {
    auto* button = main->findChild<QToolButton*>(buttonName);
    QVERIFY2(button, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void EditorFixture::verifyOneUndoStep(MemoEdit* memo, const QString& before, const QString& after) {
    QCOMPARE(memo->text(), after);
    const QKeyCombination redos[] = {Qt::ControlModifier | Qt::Key_Y,
                                     Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z};
    // The second round undoes what the first redo put back, so both redo keys are tried on the
    // same step and the memo ends with the text after.
    for (QKeyCombination redo : redos) {
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->text(), before);
        QTest::keyClick(memo, redo.key(), redo.keyboardModifiers());
        QCOMPARE(memo->text(), after);
    }
}
