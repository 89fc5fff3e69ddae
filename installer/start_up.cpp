/*
 * Fills the shared InstallState, creates the windows and then runs the message loop. StartUp goes
 * from the screen to the paths and INSTALL.INI, and only then to the windows, which need the sizes
 * and the title found before. The installation begins inside StartUp, when the status window gets
 * its first WM_PAINT, so the message loop starts after that call has returned. A quit requested by
 * then is remembered, and the loop ends at once.
 */
#include "start_up.h"

#include "dos_drives.h"
#include "install_state.h"
#include "main_window.h"
#include "messages.h"
#include "setup_description.h"
#include "status_window.h"
#include "window_system.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QScreen>

namespace {

// Needs a running QApplication. The line height later sets both the status window's height and the
// rows inside it.
void noteScreen(InstallState& state) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    state.screenWidth = screen.width();
    state.screenHeight = screen.height();
    state.lineHeight = QFontMetrics(QApplication::font()).lineSpacing();
}

void createWindows(InstallState& state) {
    const int w = state.screenWidth;
    const int h = state.screenHeight;
    state.mainWindow = CreateWindow(mainWindowClass, state.windowTitle, nullptr, 0, 0, w, h);
    ShowWindow(state.mainWindow, ShowCommand::Maximized);
    UpdateWindow(state.mainWindow);

    // One pixel in size and placed just beyond the main window's bottom right corner, so it is
    // shown but out of sight until it is moved.
    state.exitWindow = CreateWindow(exitWindowClass, QString(), state.mainWindow, w, h, 1, 1);
    ShowWindow(state.exitWindow, ShowCommand::Normal);
    UpdateWindow(state.exitWindow);

    // Centred for a width of 360: on a 1024 by 768 screen with a line height of 16 it lies at 332,
    // 334 and is 138 high. The minimised state keeps this rectangle for later.
    state.statusWindow = CreateWindow(statusWindowClass, QStringLiteral("FAKE"), state.mainWindow,
                                      w / 2 - 180, h / 2 - 50, 360, 8 * state.lineHeight + 10);
    ShowWindow(state.statusWindow, ShowCommand::Minimized);
    // Its first paint request runs the whole installation.
    UpdateWindow(state.statusWindow);
}

} // namespace

void RegisterInstallerClasses() {
    for (const WindowClass& windowClass : {WindowClass{mainWindowClass, MAINWNDPROC, true},
                                           WindowClass{exitWindowClass, EXITWNDPROC, false},
                                           WindowClass{statusWindowClass, STATUSWNDPROC, false}})
        if (!IsClassRegistered(windowClass.name))
            RegisterClass(windowClass);
}

bool StartUp(const QString& programPath) {
    InstallState& state = installState();
    noteScreen(state);
    state.sourceDirectory = QFileInfo(programPath).absolutePath() + QLatin1Char('/');
    state.iniPath = dos::hostPathUnder(state.sourceDirectory, QStringLiteral("INSTALL.INI"));
    if (!QFileInfo(state.iniPath).isFile()) {
        ShowErrorMessage(IDS_NO_INI);
        return false;
    }
    state.applicationName = ReadSetupValue(state.iniPath, sectionApplication,
                                           QStringLiteral("Name"), QString(), maxPathLength);
    state.windowTitle = QStringLiteral("Install - %1").arg(state.applicationName);
    state.windowsDirectory = dos::windowsDirectory() + QLatin1Char('\\');
    state.systemDirectory = state.windowsDirectory + QStringLiteral("SYSTEM\\");
    RegisterInstallerClasses();
    createWindows(state);
    return true;
}

int InstallerMain(const QString& programPath) {
    if (StartUp(programPath))
        RunMessageLoop();
    return 0;
}
