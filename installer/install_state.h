#pragma once
// The run-wide state of the installer: one set of values for the whole run,
// read and written directly by every step.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

class Window;

inline constexpr int maxSubdirectories = 20;
// Paths and names take at most this many characters.
inline constexpr int maxPathLength = 79;

struct InstallState {
    // Set at start.
    int screenWidth = 0;
    int screenHeight = 0;
    int lineHeight = 0;       // system font height plus external leading
    QString sourceDirectory;  // host directory of the installer, ending in "/"
    QString iniPath;          // host path of INSTALL.INI
    QString applicationName;  // [Anwendung] Name
    QString windowTitle;      // "Install - %s"
    QString windowsDirectory; // DOS path ending in a backslash
    QString systemDirectory;  // the Windows directory, SYSTEM and a backslash

    // Set by the options dialog and the steps.
    QString targetDrive;                                   // "C:"
    QString targetDirectory;                               // "\APP\"
    std::array<QString, maxSubdirectories> subdirectories; // "\APP\HTML\"
    QString groupName;
    bool createGroup = true;
    bool proceed = false;
    bool firstPaint = true;

    std::int32_t bytesNeeded = 0; // [Anwendung] PlattenBedarf
    // Running total of copied bytes; 64 bits, so that more than 2 GiB never
    // turn the progress negative.
    std::int64_t bytesCopied = 0;
    double percentage = 0; // shown by the status window during one repaint

    QString copyLine;
    QString targetLine;
    QString fileDescription;

    Window* mainWindow = nullptr;
    Window* exitWindow = nullptr;
    Window* statusWindow = nullptr;

    QFont titleFont;          // [Anwendung] Font and Größe
    bool paletteMode = false; // the display is a palette device
    QList<QColor> palette;    // the 64 reds of the gradient, palette mode only
    QImage exitPictures[2];   // Exit1 and Exit2
    int exitPictureShown = 0;

    // The start handler is running; the exit button waits for its end.
    bool installationRunning = false;
    bool exitPressed = false;};

InstallState& installState();
// Back to the values at program start (for tests that run several times).
void resetInstallState();

// How long the installer waits; the program runs with the defaults, tests
// set shorter waits so that they do not sleep through real seconds.
struct InstallerTiming {
    // After the copying, while the windows repaint.
    int finalWaitMs = 1500;
};
InstallerTiming& installerTiming();
