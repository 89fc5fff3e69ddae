#pragma once
// The commands of the menus and tool bars. Every command is one QAction,
// made once from one row; its menu item and its tool-bar button show that
// same action, so enabling, check marks and short-cuts live in one place.
//
// Features register their own rows: each says where its items go (a menu
// and the item they follow), and the registry puts them there at once, so
// the menus show them in that order. The shell makes the registry, registers
// its own menus first and the features after them, and builds the tool bars
// from the buttons registered.

#include "button_pictures.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// One command, submenu or separator line of the menus.
struct CommandRow {
    const char* name;    // the object name tests and tables find it by
    const char* caption; // with its access key ("&Neu"); nullptr: a separator
    const char* shortcut = nullptr;
    // Disabled while no document window is open (for a submenu: the whole
    // submenu).
    bool needsDocument = false;
    // Carries a check mark; the handler alone sets it.
    bool checkable = false;
    bool checked = false;
};

// One button of a tool bar, showing a registered command.
struct ButtonRow {
    const char* bar; // "SpeedBar" (files) or "Panel3" (elements)
    int left;
    int width;
    const char* name;    // the button's object name
    const char* command; // the action it shows
    const char* caption; // nullptr: picture only
    Picture picture;
    const char* toolTip; // nullptr: none
};

// One row of a table that lays out a menu tree: its level below the menu
// the tree is placed in (0: in that menu itself). A row followed by a deeper
// one is a submenu.
struct TreeRow {
    int level;
    CommandRow row;
    std::function<void()> handler; // commands only
};

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    // Menus and actions belong to the menu bar they are put into; commands
    // without a menu item and pop-up menus belong to the window.
    CommandRegistry(QMenuBar* menuBar, QWidget* window);

    // Where the rows registered next go: into the menu of that name (nullptr:
    // onto the menu bar), each behind the one before; the first behind the
    // item `after` of that menu, or at its end.
    void place(const char* menu, const char* after = nullptr);
    // Where the commands that come beyond the program's original menus go:
    // at the end of the menu, after one separator line before the first of
    // them.
    void placeAdded(const char* menu);
    QAction* addCommand(const CommandRow& row, Handler handler);
    // A submenu; its items follow after place(row.name).
    QMenu* addMenu(const CommandRow& row);
    void addSeparator(const char* name);
    // The rows of a menu tree, placed as place(menu, after) says.
    void addTree(const char* menu, const char* after, const std::vector<TreeRow>& rows);
    // A command that only a tool-bar button shows.
    QAction* addButtonCommand(const CommandRow& row, Handler handler);
    // A pop-up menu of its own, for place().
    QMenu* addPopup(const char* name);

    void addButton(const ButtonRow& row);
    const std::vector<ButtonRow>& buttons() const { return buttons_; }

    // The registered action of that name; null (after a warning) when there
    // is none.
    QAction* action(const char* name) const;
    QMenu* menu(const char* name) const;

    // Runs before every command, whichever way it is chosen.
    void setBeforeEachCommand(Handler before) { before_ = std::move(before); }

    // Enables or disables every command and submenu that needs a document.
    void enableDocumentCommands(bool enable);

signals:
    // A command is about to run, whichever way it was chosen; work that
    // another command ends (a page check still running) ends here.
    void commandStarting();

private:
    QAction* insert(QAction* item);
    QAction* newAction(const CommandRow& row, QObject* owner, Handler handler);

    QMenuBar* menuBar_;
    QWidget* window_;
    QList<QMenu*> menus_;
    QList<QPointer<QAction>> actions_;
    QList<QPointer<QAction>> documentCommands_;
    std::vector<ButtonRow> buttons_;
    Handler before_;
    bool documentsOpen_ = false;
    QMenu* target_ = nullptr;   // null: the menu bar
    QAction* behind_ = nullptr; // the item the next one follows; null: at the end
};
