/*
 * Handles the messages of the main window and the exit button, and runs the whole installation
 * from the main window's WM_USER. WM_CREATE prepares the title font, palette and exit pictures
 * that WM_PAINT later uses. runInstallation then asks for the options, copies the files, makes the
 * program group if wanted and reports the outcome, all within that one message. Both window
 * procedures share installState(); its installationRunning flag makes the exit button ignore
 * clicks until the run has ended.
 */
#include "main_window.h"

#include "copy_files.h"
#include "install_state.h"
#include "messages.h"
#include "modal_questions.h"
#include "options_dialog.h"
#include "pictures.h"
#include "program_group.h"
#include "program_group_service.h"
#include "setup_description.h"
#include "shared_operations.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>

namespace {

// Palette and painting both rely on this count: paintMainWindow reads palette entries 0 to 63, and
// the brightest red is 63 * 4 = 252.
constexpr int bands = 64;

// A font whose character cell (not its em) is height pixels high, as the
// window system's font heights are meant; a negative height is the em.
QFont titleFont(const QString& face, int height) {
    QFont font(face.left(31));
    font.setBold(true);
    font.setItalic(true);
    font.setStyleHint(QFont::Serif);
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        // The first size serves only to measure the cell, then the size is scaled by height /
        // cell. For height 60 and a measured cell of 69 it becomes 3600 / 69 = 52 pixels. The
        // lower bound of 1 matters because Qt accepts only positive pixel sizes. Height 0 keeps
        // the font's default size.
        font.setPixelSize(height);
        const int cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(std::max(1, height * height / cell));
    }
    return font;
}

void createMainWindow(InstallState& state) {
    const QString face = ReadSetupValue(state.iniPath, sectionApplication, QStringLiteral("Font"),
                                        QStringLiteral("Arial"), 38);
    const QString size = ReadSetupValue(state.iniPath, sectionApplication, QStringLiteral("Größe"),
                                        QStringLiteral("60"), 18);
    // The cast keeps the low 16 bits, so a parsed 65476 becomes -60 and is then taken as an em
    // height.
    state.titleFont = titleFont(face, std::int16_t(ParseDecimal(size)));
    const QScreen* screen = QGuiApplication::primaryScreen();
    state.paletteMode = screen && screen->depth() <= 8;
    state.palette.clear();
    // Outside palette mode the list stays empty, so it may be indexed only when paletteMode is
    // set.
    if (state.paletteMode)
        for (int i = 0; i < bands; ++i)
            state.palette.append(QColor(i * 4, 0, 0));
}

void paintMainWindow(Window* window) {
    const InstallState& state = installState();
    QPainter& painter = window->beginPaint();
    const int bottom = window->height();
    // Adding 1 makes the 64 bands cover the height despite the integer division. A height of 480
    // gives 8 pixels each, 512 in all; the surplus bands fall above the window's top edge.
    const int bandHeight = bottom / bands + 1;
    for (int i = 0; i < bands; ++i) {
        const QColor colour = state.paletteMode ? state.palette[i] : QColor(i * 4, 0, 0);
        // Bands are stacked from the bottom up, black first. A QRect built from two points
        // includes both corners, hence the -1 at the right and bottom.
        painter.fillRect(QRect(QPoint(0, bottom - (i + 1) * bandHeight),
                               QPoint(window->width() - 1, bottom - i * bandHeight - 1)),
                         colour);
    }
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(state.titleFont);
    const QRect big(0, 0, window->width(), window->height());
    // The black text is drawn first, 5 pixels further right and down, so that it shows as a shadow
    // behind the white one.
    painter.setPen(Qt::black);
    painter.drawText(big.translated(15, 15), Qt::AlignLeft | Qt::AlignTop, state.applicationName);
    painter.setPen(Qt::white);
    painter.drawText(big.translated(10, 10), Qt::AlignLeft | Qt::AlignTop, state.applicationName);
    window->endPaint();
}

void showNotice(int id) {
    InstallState& state = installState();
    MessageBoxRequest request;
    request.caption = noticeCaption;
    request.text = FillText(LoadString(id), state.applicationName);
    questions().messageBox(state.mainWindow, request);
}

// The start message: the whole installation, in order.
void runInstallation() {
    InstallState& state = installState();
    state.installationRunning = true;
    ShowWindow(state.statusWindow, ShowCommand::Hide);
    {
        // The block ends the lives of the dialog and then the service before the status window is
        // shown again.
        const auto programManager = MakeProgramGroupService();
        InstallOptionsDialog dialog(state.mainWindow, *programManager);
        questions().execDialog(&dialog);
    }
    ShowWindow(state.statusWindow, ShowCommand::Normal);
    if (state.proceed) {
        PumpMessage();
        SetActiveWindow(state.statusWindow);
        // Paints the status window directly before the copying, which runs inside this same
        // message.
        SendMessage(state.statusWindow, WM_PAINT, 0, 0);
        PumpMessage();
        // Starts as failure and is raised step by step: copied files alone give IDS_INSTALLED,
        // even when making the group fails.
        int message = IDS_NOT_INSTALLED;
        if (CopyFiles() == 1) {
            message = IDS_INSTALLED;
            // The box says a group was made only when it was.
            if (state.createGroup && CreateProgramGroup(state.mainWindow))
                message = IDS_INSTALLED_WITH_GROUP;
        }
        showNotice(message);
        ShowWindow(state.statusWindow, ShowCommand::Hide);
    } else {
        ShowWindow(state.statusWindow, ShowCommand::Hide);
        showNotice(IDS_NOT_INSTALLED);
    }
    // Cleared only after the closing notice has returned, so the exit button stays without effect
    // until then.
    state.installationRunning = false;
}

void pressExitButton(Window* window) {
    InstallState& state = installState();
    // While the installation runs the button waits, so nothing is left half
    // copied; once pressed it stays pressed.
    if (state.installationRunning || state.exitPressed)
        return;
    state.exitPressed = true;
    state.exitPictureShown = 1;
    // Forces the pressed picture onto the screen before the windows are destroyed.
    InvalidateRect(window, false);
    UpdateWindow(window);
    QApplication::beep();
    SendMessage(state.statusWindow, WM_DESTROY, 0, 0);
    SendMessage(window, WM_DESTROY, 0, 0);
    SendMessage(state.mainWindow, WM_DESTROY, 0, 0);
}

} // namespace

LRESULT MAINWNDPROC(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    InstallState& state = installState();
    switch (message) {
    case WM_CREATE:
        createMainWindow(state);
        return 1;
    case WM_DESTROY:
        state.palette.clear();
        PostQuitMessage(0);
        return 1;
    case WM_PAINT:
        paintMainWindow(window);
        return 1;
    case WM_QUERYNEWPALETTE:
        // Realizing the palette never changes an entry on a display that
        // shows every colour directly.
        return 0;
    case WM_PALETTECHANGED:
        return 1;
    case WM_USER:
        runInstallation();
        return 1;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT EXITWNDPROC(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    InstallState& state = installState();
    switch (message) {
    case WM_CREATE: {
        state.exitPictures[0] = ExitPicture(false).toImage();
        state.exitPictures[1] = ExitPicture(true).toImage();
        state.exitPictureShown = 0;
        const QSize size = state.exitPictures[0].size();
        // Places the button at the lower right, 48 pixels from the right edge and 16 from the
        // bottom. On a 1024 x 768 screen a picture of 100 x 50 lands at 876, 702. The screen size
        // must therefore be in the state before this window is created.
        MoveWindow(window, state.screenWidth - size.width() - 48,
                   state.screenHeight - size.height() - 16, size.width(), size.height(), true);
        return 1;
    }
    case WM_SIZE:
        return 1;
    case WM_PAINT: {
        QPainter& painter = window->beginPaint();
        // Source and target rectangles are equal, so the picture is drawn unscaled.
        painter.drawImage(QRect(0, 0, window->width(), window->height()),
                          state.exitPictures[state.exitPictureShown],
                          QRect(0, 0, window->width(), window->height()));
        window->endPaint();
        return 1;
    }
    case WM_LBUTTONDOWN:
        pressExitButton(window);
        return 1;
    case WM_DESTROY:
        state.exitPictures[0] = state.exitPictures[1] = QImage();
        PostQuitMessage(0);
        return 1;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
