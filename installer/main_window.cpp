#include "main_window.h"

// The main window's painting and start handler and the exit button's picture
// come with the options dialog; until then the main window shows its grey
// background and the start message does nothing.

LRESULT MAINWNDPROC(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
    case WM_USER:
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 1;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT EXITWNDPROC(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}
