#pragma once
// The keyboard as the programs' users know it from their desktop, on top of
// what Qt does by itself:
//
// - In a menu, a letter that is the access key of one item alone acts on
//   that item at once (opens its submenu or runs it). A letter shared by
//   several items only moves the highlight to the next of them, submenus
//   included; Enter, or Right for a submenu, then acts on it.
// - Alt with a character key never types: a key that is no access key beeps.
//   AltGr keeps typing what the layout gives, also where it is reported as
//   Ctrl+Alt.

#include <QObject>

class QKeyEvent;
class QMenu;

class KeyboardRules : public QObject {
    Q_OBJECT
public:
    // The rules of the running application, installed on first use.
    static KeyboardRules& install();

signals:
    // A key was refused with a beep.
    void refused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool accessKeyInMenu(QMenu* menu, const QKeyEvent& key);
    void refuse();
};
