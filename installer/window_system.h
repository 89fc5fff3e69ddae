#pragma once
// The little window system the installer's window procedures run on. Each
// window is a Qt widget of a registered class; what happens to it reaches
// the class's procedure as a message (creation, size, paint, left button,
// destroy, and the installer's own WM_USER messages). SendMessage calls the
// procedure at once, as the procedures expect.
//
// A window paints into a surface of its own between BeginPaint and EndPaint;
// the widget only shows that surface. A paint request (the window was shown,
// resized or invalidated) is delivered as WM_PAINT from the event queue, never
// from inside Qt's painting, so a procedure may do anything while it handles
// it, even run a whole installation.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;

enum : unsigned {
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_SIZE = 0x0005,
    WM_PAINT = 0x000F,
    WM_QUERYNEWPALETTE = 0x030F,
    WM_PALETTECHANGED = 0x0311,
    WM_LBUTTONDOWN = 0x0201,
    WM_USER = 0x0400,
};

inline LPARAM makeLParam(int low, int high) {
    return LPARAM(std::uint32_t(std::uint16_t(low)) | std::uint32_t(std::uint16_t(high)) << 16);
}

class Window;
using WindowProc = LRESULT (*)(Window* window, unsigned message, WPARAM wParam, LPARAM lParam);

struct WindowClass {
    QString name;
    WindowProc procedure = nullptr;
    bool greyBackground = false; // the light grey stock brush; otherwise none
};

// False when a class of that name is registered already.
bool RegisterClass(const WindowClass& windowClass);
bool IsClassRegistered(const QString& name);

enum class ShowCommand { Hide, Normal, Maximized, Minimized };

class Window : public QWidget {
    Q_OBJECT
public:
    Window(const WindowClass& windowClass, const QString& title, Window* parent);

    const QString& className() const { return class_.name; }
    WindowProc procedure() const { return class_.procedure; }

    // What the window shows, as its procedure last painted it.
    const QImage& surface() const { return surface_; }

    // Painting, for the procedure's WM_PAINT: validates the window, erases the
    // surface when asked to and the class has a background.
    QPainter& beginPaint();
    void endPaint();
    void invalidate(bool erase);
    void validate() { invalid_ = false; }
    bool isInvalid() const { return invalid_; }
    // Delivers WM_PAINT now when the window needs painting.
    void updateNow();

    // Place and size of a shown (not minimised) window.
    void setNormalGeometry(const QRect& rect);
    void showAs(ShowCommand command);
    bool isMinimised() const { return minimised_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void requestPaint();
    void deliverPaint();

    WindowClass class_;
    QImage surface_;
    std::unique_ptr<QPainter> painter_;
    QRect normalGeometry_;
    bool invalid_ = true;
    bool erase_ = true;
    bool requestPosted_ = false;
    bool minimised_ = false;
};

// Creates a window of a registered class (nullptr when there is none) and
// sends it WM_CREATE. Coordinates are the parent's, or the screen's.
Window* CreateWindow(const QString& className, const QString& title, Window* parent, int x, int y,
                     int width, int height);
LRESULT SendMessage(Window* window, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(Window* window, unsigned message, WPARAM wParam, LPARAM lParam);
void ShowWindow(Window* window, ShowCommand command);
void UpdateWindow(Window* window);
void InvalidateRect(Window* window, bool erase);
void MoveWindow(Window* window, int x, int y, int width, int height, bool repaint);
void SetWindowText(Window* window, const QString& text);
void SetActiveWindow(Window* window);

// The message loop: runs until PostQuitMessage, whose code it returns (at
// once when the quit was asked for before the loop started).
int RunMessageLoop();
void PostQuitMessage(int code);
// Forgets an earlier quit request (for a second run within one process).
void ResetMessageLoop();
