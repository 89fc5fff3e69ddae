/*
 * Builds a tool-bar button from its row and ties it to an action: the action's changed signal
 * updates the button's enabled state, and a click triggers the action.
 */
#include "command_button.h"

#include <QAction>

namespace {

constexpr int kButtonTop = 4;
constexpr int kButtonHeight = 25;

} // namespace

CommandButton::CommandButton(const ButtonRow& row, QAction* action, QWidget* bar)
    : QToolButton(bar) {
    setObjectName(row.name);
    setGeometry(row.left, kButtonTop, row.width, kButtonHeight);
    setFocusPolicy(Qt::NoFocus);
    if (row.picture != Picture::None) {
        setIcon(buttonIcon(row.picture));
        setIconSize(QSize(16, 16));
    }
    if (row.caption) {
        setText(row.caption);
        setToolButtonStyle(row.picture == Picture::None ? Qt::ToolButtonTextOnly
                                                        : Qt::ToolButtonTextBesideIcon);
    }
    if (row.toolTip)
        setToolTip(row.toolTip);
    // Without an action the button still gets its looks, but no connections.
    if (!action)
        return;
    // The signal tells only of later changes, so the present state is copied first.
    setEnabled(action->isEnabled());
    connect(action, &QAction::changed, this, [this, action] { setEnabled(action->isEnabled()); });
    connect(this, &QToolButton::clicked, action, &QAction::trigger);
}
