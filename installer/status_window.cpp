/*
 * Draws the progress panel and starts the installation from the first WM_PAINT. The texts and the
 * percentage come from the shared InstallState; each paint takes a snapshot of them as a
 * StatusPanel, compares it with the last one painted and draws only if something differs. Progress
 * arrives as WM_USER + 1 with the percentage in wParam and is painted before SendMessage returns,
 * so the sender needs no event loop to show it.
 */
#include "status_window.h"

#include "install_state.h"

#include <QApplication>
#include <QPainter>
#include <optional>

namespace {

const QColor lightGrey(192, 192, 192);
const QColor shadowGrey(120, 120, 120);
const QColor teal(0, 128, 128);

// A rectangle as the window system draws it: the outline lies inside
// (left, top) to (right, bottom), the right and bottom edges excluded.
void drawFramedRectangle(QPainter& painter, int left, int top, int right, int bottom) {
    // With a one pixel pen drawRect covers one pixel more than the width it is given, so a
    // rectangle from 0 to 10 passes 9 and fills pixels 0 to 9.
    painter.drawRect(left, top, right - left - 1, bottom - top - 1);
}

void drawCentred(QPainter& painter, const QString& text, int width, int y) {
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    // The caller's y is the top of the text, while drawText wants the baseline; the ascent bridges
    // the two.
    painter.drawText(width / 2 - textWidth / 2, y + painter.fontMetrics().ascent(), text);
}

StatusPanel currentPanel(const Window* window) {
    const InstallState& state = installState();
    return {window->width(), window->height(), state.lineHeight,     state.percentage,
            state.copyLine,  state.targetLine, state.fileDescription};
}

// The panel each window shows now and the surface it was painted on. A paint
// that would put the very same pixels there again is left out: copying sends
// a progress message after every 50 000 bytes, most of them with the
// percentage unchanged.
struct PaintedPanel {
    const Window* window = nullptr;
    qint64 surfaceKey = 0;
    StatusPanel panel;
};
std::optional<PaintedPanel> lastPainted;

void paintPanel(Window* window) {
    const StatusPanel panel = currentPanel(window);
    // An equal panel is not enough: the surface key changes when the image is repainted or
    // replaced, for example after a resize, and the panel must then be drawn again.
    if (lastPainted && lastPainted->window == window && lastPainted->panel == panel &&
        lastPainted->surfaceKey == window->surface().cacheKey() && !window->surface().isNull()) {
        // Skipping beginPaint also skips its validation, and a WM_PAINT sent directly by WM_USER +
        // 1 has no other step that clears the flag.
        window->validate();
        return;
    }
    PaintStatusPanel(window->beginPaint(), panel);
    window->endPaint();
    // The key is taken after painting, because drawing into the surface changes it.
    lastPainted = PaintedPanel{window, window->surface().cacheKey(), panel};
}

void startInstallation() {
    InstallState& state = installState();
    // Cleared before the message goes out: the installation runs inside SendMessage, and a paint
    // arriving meanwhile must draw the panel instead of starting a second run.
    state.firstPaint = false;
    SendMessage(state.mainWindow, WM_USER, 0, 0);
}

} // namespace

void PaintStatusPanel(QPainter& painter, const StatusPanel& panel) {
    const int w = panel.width;
    const int h = panel.height;
    const int line = panel.lineHeight;
    painter.setFont(QApplication::font());
    painter.setBackgroundMode(Qt::OpaqueMode);

    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(lightGrey);
    drawFramedRectangle(painter, 0, 0, w, h);
    painter.setBrush(Qt::NoBrush);
    drawFramedRectangle(painter, 4, 4, w - 4, h - 4);

    // The sunken frame.
    painter.setPen(QPen(shadowGrey, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(5, 5, 5, h - 5);
    painter.drawLine(5, 5, w - 5, 5);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(5, h - 5, w - 5, h - 5);
    painter.drawLine(w - 5, 5, w - 5, h - 5);

    // The bar runs between margins of 20 pixels. At 50 percent of a 360 wide panel it ends at 320
    // * 0.5 + 20 = 180 and fills pixels 20 to 179; at 0 percent the end is 20 and nothing is
    // drawn.
    const int barEnd = int(double(w - 40) * panel.percentage / 100.0 + 20.0);
    if (barEnd > 20)
        painter.fillRect(QRect(QPoint(20, 3 * line), QPoint(barEnd - 1, 5 * line + 5 - 1)), teal);

    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(Qt::black);
    drawCentred(painter, QString::number(int(panel.percentage)) + QStringLiteral(" %"), w,
                5 * line + 8);
    drawCentred(painter, panel.fileDescription, w, 6 * line + 8);
    const int ascent = painter.fontMetrics().ascent();
    painter.drawText(20, 8 + ascent, panel.copyLine);
    painter.drawText(20, line + 8 + ascent, panel.targetLine);
    painter.setBackgroundMode(Qt::OpaqueMode);
}

LRESULT STATUSWNDPROC(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    InstallState& state = installState();
    switch (message) {
    case WM_CREATE:
        state.percentage = 0;
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 1;
    case WM_PAINT:
        if (state.firstPaint)
            startInstallation();
        else
            paintPanel(window);
        return 1;
    case WM_USER + 1:
        // Marks the panel for painting without erasing it. The WM_PAINT sent below validates it
        // again, so the queued request finds nothing left to do.
        InvalidateRect(window, false);
        state.percentage = double(std::uint16_t(wParam));
        SendMessage(window, WM_PAINT, 0, 0);
        // The value holds for this one paint; a repaint with another cause shows 0 percent.
        state.percentage = 0;
        return 1;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
