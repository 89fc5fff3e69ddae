/*
 * Builds menus and their actions from rows and runs the handlers behind them. place() sets a spot,
 * target_ for the menu (null for the menu bar) and behind_ for the item to follow; the add methods
 * insert there and move it on, so calls appear in the order they are made. Menu and button
 * commands alike pass through newAction(), which wraps the handler and notes whether it needs a
 * document. That state is kept in documentsOpen_, so commands added later start out right.
 */
#include "command_registry.h"

#include "named_child.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

CommandRegistry::CommandRegistry(QMenuBar* menuBar, QWidget* window)
    : QObject(window), menuBar_(menuBar), window_(window) {}

QMenu* CommandRegistry::menu(const char* name) const {
    for (QMenu* menu : menus_)
        if (menu->objectName() == QLatin1String(name))
            return menu;
    reportMissingChild(name);
    return nullptr;
}

QAction* CommandRegistry::action(const char* name) const {
    for (const QPointer<QAction>& action : actions_)
        if (action && action->objectName() == QLatin1String(name))
            return action;
    reportMissingChild(name);
    return nullptr;
}

// An item name that is not found is reported, and behind_ stays null, which puts the next items at
// the end.
void CommandRegistry::place(const char* menuName, const char* after) {
    target_ = menuName ? menu(menuName) : nullptr;
    behind_ = nullptr;
    if (!after)
        return;
    const QList<QAction*> items = target_ ? target_->actions() : menuBar_->actions();
    for (QAction* item : items)
        if (item->objectName() == QLatin1String(after))
            behind_ = item;
    if (!behind_)
        reportMissingChild(after);
}

void CommandRegistry::placeAdded(const char* menuName) {
    static const char kAddedSeparator[] = "AddedCommandsSeparator";
    place(menuName);
    // The separator belongs to the menu, so a second call finds it and adds no other.
    if (target_ && !target_->findChild<QAction*>(kAddedSeparator, Qt::FindDirectChildrenOnly))
        addSeparator(kAddedSeparator);
}

QAction* CommandRegistry::insert(QAction* item) {
    QWidget* holder = target_ ? static_cast<QWidget*>(target_) : menuBar_;
    const QList<QAction*> items = holder->actions();
    // With items A, B, C and behind_ at B, at is 2 and the new item goes before C; behind C it is
    // 3, the size, and the item is appended.
    const qsizetype at = behind_ ? items.indexOf(behind_) + 1 : items.size();
    holder->insertAction(at < items.size() ? items[at] : nullptr, item);
    behind_ = item;
    return item;
}

QAction* CommandRegistry::newAction(const CommandRow& row, QObject* owner, Handler handler) {
    auto* item = new QAction(QString::fromUtf8(row.caption), owner);
    item->setObjectName(row.name);
    if (row.shortcut)
        item->setShortcut(QKeySequence(row.shortcut));
    item->setCheckable(row.checkable);
    item->setChecked(row.checked);
    connect(item, &QAction::triggered, this, [this, item, handler = std::move(handler)] {
        if (before_)
            before_();
        // Must come before the handler: PageCheckRun cancels on this signal, and a check begun by
        // the handler would otherwise be ended at once.
        emit commandStarting();
        // A checkable item turns its mark over by itself; the handler alone
        // decides, as for a call that does not come from the menu.
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
        handler();
    });
    actions_.append(item);
    if (row.needsDocument) {
        documentCommands_.append(item);
        item->setEnabled(documentsOpen_);
    }
    return item;
}

QAction* CommandRegistry::addCommand(const CommandRow& row, Handler handler) {
    QObject* owner = target_ ? static_cast<QObject*>(target_) : menuBar_;
    return insert(newAction(row, owner, std::move(handler)));
}

void CommandRegistry::addTree(const char* menuName, const char* after,
                              const std::vector<TreeRow>& rows) {
    place(menuName, after);
    // The menu of each level and the item its next row follows.
    struct Level {
        QMenu* menu;
        QAction* behind;
    };
    // For rows of levels 0, 1, 1, 0 the first opens a submenu and the stack grows to two; the last
    // row cuts it back to one and so follows the submenu. If the rows end inside a submenu,
    // target_ stays there until the next place().
    QList<Level> open{{target_, behind_}};
    for (size_t i = 0; i < rows.size(); ++i) {
        const TreeRow& entry = rows[i];
        while (open.size() > entry.level + 1) {
            open.removeLast();
            target_ = open.last().menu;
            behind_ = open.last().behind;
        }
        // A row is a submenu only because the next one lies deeper; its own handler is then not
        // used.
        const bool isSubmenu = i + 1 < rows.size() && rows[i + 1].level > entry.level;
        if (!entry.row.caption) {
            addSeparator(entry.row.name);
        } else if (isSubmenu) {
            QMenu* submenu = addMenu(entry.row);
            // Noted for the outer level before behind_ is reset, so that the row after the submenu
            // finds its place.
            open.last().behind = behind_;
            open.append({submenu, nullptr});
            target_ = submenu;
            behind_ = nullptr;
            continue;
        } else {
            addCommand(entry.row, entry.handler);
        }
        open.last().behind = behind_;
    }
}

// The action goes into no menu, but action() finds it by name.
QAction* CommandRegistry::addButtonCommand(const CommandRow& row, Handler handler) {
    return newAction(row, window_, std::move(handler));
}

QMenu* CommandRegistry::addMenu(const CommandRow& row) {
    QWidget* holder = target_ ? static_cast<QWidget*>(target_) : menuBar_;
    auto* submenu = new QMenu(QString::fromUtf8(row.caption), holder);
    submenu->setObjectName(row.name);
    // The action bears the name too, since place() looks for the item to follow among actions,
    // while menu() compares the menus.
    submenu->menuAction()->setObjectName(row.name);
    insert(submenu->menuAction());
    menus_.append(submenu);
    actions_.append(submenu->menuAction());
    if (row.needsDocument) {
        documentCommands_.append(submenu->menuAction());
        submenu->menuAction()->setEnabled(documentsOpen_);
    }
    return submenu;
}

void CommandRegistry::addSeparator(const char* name) {
    QObject* owner = target_ ? static_cast<QObject*>(target_) : menuBar_;
    auto* line = new QAction(owner);
    line->setSeparator(true);
    line->setObjectName(name);
    insert(line);
}

// Kept among the menus, so place() can take it as a target although it hangs on no menu bar.
QMenu* CommandRegistry::addPopup(const char* name) {
    auto* popup = new QMenu(window_);
    popup->setObjectName(name);
    menus_.append(popup);
    return popup;
}

void CommandRegistry::addButton(const ButtonRow& row) {
    buttons_.push_back(row);
}

void CommandRegistry::enableDocumentCommands(bool enable) {
    documentsOpen_ = enable;
    // Actions destroyed meanwhile have become null and are passed over.
    for (const QPointer<QAction>& item : documentCommands_)
        if (item)
            item->setEnabled(enable);
}
