#pragma once
// The main window and the exit button.

#include "window_system.h"

LRESULT MAINWNDPROC(Window* window, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT EXITWNDPROC(Window* window, unsigned message, WPARAM wParam, LPARAM lParam);
