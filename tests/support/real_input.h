#pragma once
// Real input on an X11 display: key strokes and mouse moves sent through the
// X server (XTest, by xdotool), so that they take the way a user's keys take,
// window manager and keyboard layout included. For tests run by x11.sh.

#include <QPoint>
#include <QStringList>

// Presses keys in order, each a key name of xdotool ("alt+e", "l",
// "Return"), or "altgr+" and a key name for a key pressed with AltGr.
// Returns whether xdotool ran and succeeded.
bool pressKeys(const QStringList& keys);

// Drags with the left mouse button from one screen point to another.
bool dragMouse(QPoint from, QPoint to);

// The values of an X11 property of a window as xprop shows them, e.g. for
// _NET_WM_ALLOWED_ACTIONS the action names the window manager offers
// ("_NET_WM_ACTION_CLOSE", ...); empty when the window has no such property.
QStringList windowProperty(unsigned long windowId, const QString& name);
