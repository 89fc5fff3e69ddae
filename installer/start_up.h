#pragma once
// Start-up of the installer: INSTALL.INI beside the program, the run-wide
// state, the three window classes and windows, the message loop.

#include <QString>

inline const QString mainWindowClass = QStringLiteral("SZInstallMain");
inline const QString exitWindowClass = QStringLiteral("SZBitmapWindow");

// Registers the installer's window classes unless that was done before.
void RegisterInstallerClasses();

// The start-up steps up to the status window's first paint (which runs the
// installation). False, after message 100, when the program's directory
// holds no INSTALL.INI; no window is created then.
bool StartUp(const QString& programPath);

// The whole program: start-up, then the message loop. Returns the exit
// status, always 0.
int InstallerMain(const QString& programPath);
