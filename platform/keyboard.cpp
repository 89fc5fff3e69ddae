#include "keyboard.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// The character a key types, if it types exactly one printable character.
QChar typedCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.size() != 1 || !text[0].isPrint() || text[0].isSpace())
        return {};
    return text[0];
}

bool holdsAccessKey(const QAction* item, QChar letter) {
    if (item->isSeparator() || !item->isVisible() || !item->isEnabled())
        return false;
    const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
    return !mnemonic.isEmpty() && mnemonic[0].key() == letter.toUpper().unicode();
}

// Sends a key to a menu as if it were pressed, so the menu moves or acts by
// its own rules.
void press(QMenu* menu, Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &event);
}

// Moves the highlight to item the way the arrow keys do, which opens no
// submenu.
void highlight(QMenu* menu, QAction* item) {
    const QList<QAction*> items = menu->actions();
    const qsizetype to = items.indexOf(item);
    for (qsizetype step = 0; menu->activeAction() != item && step <= 2 * items.size(); ++step)
        press(menu, items.indexOf(menu->activeAction()) < to ? Qt::Key_Down : Qt::Key_Up);
}

// Alt held without Ctrl: the key asks for an access key, never for text.
// AltGr comes either without Alt or as Ctrl+Alt, and types.
bool asksForAccessKey(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
           !typedCharacter(key).isNull();
}

} // namespace

KeyboardRules& KeyboardRules::install() {
    static KeyboardRules* rules = [] {
        auto* created = new KeyboardRules(qApp);
        qApp->installEventFilter(created);
        return created;
    }();
    return *rules;
}

bool KeyboardRules::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (auto* menu = qobject_cast<QMenu*>(watched))
        return accessKeyInMenu(menu, key);
    if (qobject_cast<QMenuBar*>(watched) || !asksForAccessKey(key))
        return false;
    // An access key would have acted before the key came here.
    refuse();
    return true;
}

bool KeyboardRules::accessKeyInMenu(QMenu* menu, const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
        modifiers != Qt::AltModifier)
        return false;
    const QChar letter = typedCharacter(key);
    if (letter.isNull())
        return false;
    QList<QAction*> holders;
    for (QAction* item : menu->actions())
        if (holdsAccessKey(item, letter))
            holders.append(item);
    if (holders.isEmpty())
        return false;
    // The next holder below the highlighted item, from the top again after
    // the last.
    const QList<QAction*> items = menu->actions();
    const qsizetype current = items.indexOf(menu->activeAction());
    QAction* target = holders.first();
    for (QAction* holder : holders)
        if (items.indexOf(holder) > current) {
            target = holder;
            break;
        }
    highlight(menu, target);
    if (holders.size() == 1 && menu->activeAction() == target)
        press(menu, Qt::Key_Return);
    return true;
}

void KeyboardRules::refuse() {
    QApplication::beep();
    emit refused();
}
