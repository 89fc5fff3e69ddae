/*
 * Appends a command to an existing menu of the main form, found by object name, and returns
 * nullptr without adding anything if there is no such menu.
 */
#include "added_commands.h"

#include "main_form.h"
#include "named_child.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const char kAddedSeparator[] = "AddedCommandsSeparator";

} // namespace

QAction* addCommand(TMainForm* mainForm, const AddedCommand& command, std::function<void()> run) {
    auto* menu = namedChild<QMenu>(*mainForm->menuBar(), command.menu);
    if (!menu)
        return nullptr;
    // The separator is recognised by its name, so a second command in the same menu adds no
    // further line.
    if (!menu->findChild<QAction*>(kAddedSeparator, Qt::FindDirectChildrenOnly))
        menu->addSeparator()->setObjectName(kAddedSeparator);
    QAction* item = menu->addAction(command.caption);
    item->setObjectName(command.name);
    if (command.shortcut)
        item->setShortcut(QKeySequence(command.shortcut));
    QObject::connect(item, &QAction::triggered, mainForm, std::move(run));
    if (command.needsDocument) {
        QAction* menuItem = menu->menuAction();
        // The state is copied first because enabledChanged reports only later switches.
        item->setEnabled(menuItem->isEnabled());
        QObject::connect(menuItem, &QAction::enabledChanged, item, &QAction::setEnabled);
    }
    return item;
}
