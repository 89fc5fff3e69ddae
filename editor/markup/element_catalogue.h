#pragma once
// The "&Elemente" menu as the element catalogue lays it out.

#include "menu_entry.h"

#include <QList>

// The items below "&Elemente", top to bottom (level 1 = its own items).
QList<MenuEntry> elementMenuEntries();
