#pragma once
// One row of a menu table.

#include "main_form.h"

struct MenuEntry {
    int level;           // 0: menu bar, 1: its menus' items, and so on
    const char* caption; // nullptr: a separator
    const char* name;
    TMainForm::Handler handler; // nullptr: a submenu (or a separator)
    const char* shortcut = nullptr;
};
