// The status window: its first paint starts the installation, later paints
// show the panel.

#include "installer_fixture.h"
#include "status_window.h"
#include "window_system.h"

#include <QTest>

namespace {

// Shared by the window procedure and the test, which sets it to 0 before the first paint.
int startMessages = 0;

// Stands in for the real main window: it counts WM_USER, the message that the status window's
// first paint sends, and hands everything on to DefWindowProc.
LRESULT countingMainProcedure(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER)
        ++startMessages;
    return DefWindowProc(window, message, wParam, lParam);
}

const QRgb grey = qRgb(192, 192, 192);
const QRgb shadow = qRgb(120, 120, 120);
const QRgb teal = qRgb(0, 128, 128);
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);

// The first and last columns of a band of rows that hold dark (text) pixels.
std::pair<int, int> blackColumns(const QImage& image, int top, int bottom) {
    // If no dark pixel is found the result is {width, -1}, so a check for last > first fails on an
    // empty band.
    int first = image.width();
    int last = -1;
    // Eight columns on either side are skipped to keep the frames out. The bar's teal has a qGray
    // of 84 and would count as dark, so callers must choose rows clear of the bar.
    for (int y = top; y < bottom; ++y)
        for (int x = 8; x < image.width() - 8; ++x)
            if (qGray(image.pixel(x, y)) < 96) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

class TestStatusWindow : public QObject {
    Q_OBJECT

    Window* makeStatusWindow() {
        // The height follows the line height held in the state, as in the panel test: a line
        // height of 20 gives 170. The window has no parent, so the caller owns it.
        RegisterClass({statusWindowClass, STATUSWNDPROC, false});
        const int height = 8 * installState().lineHeight + 10;
        auto* window = CreateWindow(statusWindowClass, "FAKE", nullptr, 0, 0, 360, height);
        ShowWindow(window, ShowCommand::Normal);
        return window;
    }

private slots:
    void firstPaintStartsTheInstallationOnce() {
        InstallerFixture fixture;
        RegisterClass({"CountingMain", countingMainProcedure, true});
        installState().mainWindow = CreateWindow("CountingMain", "", nullptr, 0, 0, 100, 100);
        installState().firstPaint = true;
        startMessages = 0;
        std::unique_ptr<Window> status(makeStatusWindow());
        // No message loop runs in this test, so the start message has to be handled by the time
        // UpdateWindow returns.
        UpdateWindow(status.get());
        QCOMPARE(startMessages, 1);
        QVERIFY(!installState().firstPaint);
        // A second paint with firstPaint already cleared must not start the installation again.
        InvalidateRect(status.get(), true);
        UpdateWindow(status.get());
        QCOMPARE(startMessages, 1);
        delete installState().mainWindow;
    }

    void progressPaintsThePanel() {
        InstallerFixture fixture;
        InstallState& state = installState();
        state.copyLine = "Kopiere PROGRAMM.EX_ ...";
        state.targetLine = "nach PROGRAMM.EXE";
        state.fileDescription = "Programm";
        std::unique_ptr<Window> status(makeStatusWindow());
        const int L = state.lineHeight;
        const int w = 360;
        const int h = 8 * L + 10;
        // The percentage travels in wParam, and the panel is painted before SendMessage returns,
        // so the surface can be read straight away.
        SendMessage(status.get(), WM_USER + 1, 50, 0);
        // Painting puts the percentage back to 0, which is why the plain repaint at the end shows
        // no bar.
        QCOMPARE(state.percentage, 0.0);
        const QImage panel = status->surface();
        QCOMPARE(panel.size(), QSize(w, h));

        // The outer black frame, light grey inside it.
        QCOMPARE(panel.pixel(0, 0), black);
        QCOMPARE(panel.pixel(w - 1, h - 1), black);
        QCOMPARE(panel.pixel(2, 2), grey);
        QCOMPARE(panel.pixel(w / 2, h - 3), grey);
        // The sunken frame: 2 pixels dark left and top, white right and bottom,
        // drawn over the inner black frame.
        QCOMPARE(panel.pixel(4, h / 2), shadow);
        QCOMPARE(panel.pixel(5, h / 2), shadow);
        QCOMPARE(panel.pixel(6, h / 2), grey);
        QCOMPARE(panel.pixel(w / 2, 5), shadow);
        QCOMPARE(panel.pixel(w - 5, h / 2), white);
        QCOMPARE(panel.pixel(w / 2, h - 5), white);

        // 50 %: the bar spans from 20 to (360 - 40) / 2 + 20 = 180.
        const int barY = 3 * L + 2;
        QCOMPARE(panel.pixel(20, barY), teal);
        QCOMPARE(panel.pixel(178, barY), teal);
        QCOMPARE(panel.pixel(182, barY), grey);
        QCOMPARE(panel.pixel(100, 3 * L - 1), grey);
        QCOMPARE(panel.pixel(100, 5 * L + 4), teal);
        QCOMPARE(panel.pixel(100, 5 * L + 6), grey);

        // "50 %" is centred under the bar; the copy line starts at x = 20.
        const auto [first, last] = blackColumns(panel, 5 * L + 8, 6 * L + 8);
        QVERIFY(last > first);
        QVERIFY2(std::abs((first + last) / 2 - w / 2) <= 3, qPrintable(QString::number(first)));
        const auto copyLine = blackColumns(panel, 8, 8 + L);
        // The three pixels of play allow for the blank space a glyph may have at its left.
        QVERIFY(copyLine.first >= 20 && copyLine.first <= 23);
        QVERIFY(blackColumns(panel, L + 8, 2 * L + 8).first <= 23);

        // Any other repaint shows 0 % and no bar.
        InvalidateRect(status.get(), false);
        UpdateWindow(status.get());
        QCOMPARE(status->surface().pixel(20, barY), grey);
        QCOMPARE(status->surface().pixel(100, barY), grey);
    }

    void beyond100TheBarReachesTheEdge() {
        InstallerFixture fixture;
        std::unique_ptr<Window> status(makeStatusWindow());
        // 120 % would end at (360 - 40) * 1.2 + 20 = 404, beyond the window's 360 columns. The bar
        // is cut off at the window's edge and covers the frame there, so even column 359 is teal.
        SendMessage(status.get(), WM_USER + 1, 120, 0);
        const int barY = 3 * installState().lineHeight + 2;
        QCOMPARE(status->surface().pixel(350, barY), teal);
        QCOMPARE(status->surface().pixel(359, barY), teal);
    }

    void destroyEndsTheMessageLoop() {
        InstallerFixture fixture;
        std::unique_ptr<Window> status(makeStatusWindow());
        // WM_DESTROY has to leave a quit request behind; without one the loop below would go on
        // waiting for messages.
        SendMessage(status.get(), WM_DESTROY, 0, 0);
        QCOMPARE(RunMessageLoop(), 0);
    }
};

QTEST_MAIN(TestStatusWindow)
#include "tst_status_window.moc"
