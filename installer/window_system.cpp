/*
 * Maps window procedures onto Qt widgets. CreateWindow looks up a registered class and builds a
 * Window, whose Qt events become calls of the class's procedure through SendMessage. Painting has
 * two stages: the procedure draws into the surface between beginPaint and endPaint, and paintEvent
 * later copies that surface to the screen. Invalidation sets flags and posts one event, which
 * leads to WM_PAINT if the window is still invalid and visible. The class table and the quit code
 * are shared by the whole process, and nothing here locks them, so use stays on the GUI thread.
 */
#include "window_system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScreen>
#include <map>
#include <optional>

namespace {

const QEvent::Type paintRequestEvent = QEvent::Type(QEvent::registerEventType());
const QColor lightGrey(192, 192, 192);
constexpr int iconSize = 36;

std::map<QString, WindowClass>& classes() {
    static std::map<QString, WindowClass> registered;
    return registered;
}

// Class names are compared without regard to case.
QString classKey(const QString& name) {
    return name.toLower();
}

// Holds the quit request until ResetMessageLoop, even when no loop is running yet.
std::optional<int> quitCode;
QEventLoop* runningLoop = nullptr;

} // namespace

bool RegisterClass(const WindowClass& windowClass) {
    // emplace keeps an existing entry, so a second registration of the name changes nothing and
    // gives false.
    return classes().emplace(classKey(windowClass.name), windowClass).second;
}

bool IsClassRegistered(const QString& name) {
    return classes().count(classKey(name)) > 0;
}

// --- Window ------------------------------------------------------------------

Window::Window(const WindowClass& windowClass, const QString& title, Window* parent)
    : QWidget(parent), class_(windowClass) {
    setObjectName(windowClass.name);
    setWindowTitle(title);
    if (!parent)
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
}

QPainter& Window::beginPaint() {
    // A painter left open by an earlier beginPaint must end before the surface is replaced or
    // painted again.
    if (painter_)
        painter_->end();
    // A new image has undefined pixels. The minimum of 1 by 1 avoids a null image, on which no
    // painter could work.
    if (surface_.size() != size())
        surface_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (erase_ && class_.greyBackground)
        surface_.fill(lightGrey);
    invalid_ = false;
    erase_ = false;
    // From now on the surface covers the whole window.
    setAttribute(Qt::WA_OpaquePaintEvent);
    painter_ = std::make_unique<QPainter>(&surface_);
    return *painter_;
}

void Window::endPaint() {
    if (!painter_)
        return;
    painter_->end();
    painter_.reset();
    // Schedules paintEvent, which brings the finished surface to the screen; without it the
    // drawing would stay in memory.
    QWidget::update();
}

void Window::invalidate(bool erase) {
    invalid_ = true;
    // A wish to erase survives later calls without one, until beginPaint has met it.
    erase_ = erase_ || erase;
    requestPaint();
}

void Window::requestPaint() {
    // Several invalidations before the event is delivered share one request.
    if (requestPosted_)
        return;
    requestPosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(paintRequestEvent));
}

void Window::deliverPaint() {
    SendMessage(this, WM_PAINT, 0, 0);
    // A procedure that did not paint has still been asked once.
    invalid_ = false;
}

void Window::updateNow() {
    // A hidden window stays invalid and gets no message; its Show event invalidates it again
    // later.
    if (invalid_ && isVisible())
        deliverPaint();
}

void Window::setNormalGeometry(const QRect& rect) {
    // While minimised, only the stored rectangle changes, and Normal applies it later.
    normalGeometry_ = rect;
    if (!minimised_)
        setGeometry(rect);
}

void Window::showAs(ShowCommand command) {
    switch (command) {
    case ShowCommand::Hide:
        hide();
        return;
    case ShowCommand::Minimized:
        // A minimised child lies as an icon in its parent's bottom-left corner.
        if (!minimised_)
            normalGeometry_ = geometry();
        minimised_ = true;
        // In a parent 768 high the icon lies at y = 732; without a parent it lies at 0.
        setGeometry(0, (parentWidget() ? parentWidget()->height() : iconSize) - iconSize, iconSize,
                    iconSize);
        QWidget::show();
        return;
    case ShowCommand::Normal:
        if (minimised_) {
            minimised_ = false;
            setGeometry(normalGeometry_);
        }
        QWidget::show();
        return;
    case ShowCommand::Maximized:
        minimised_ = false;
        if (parentWidget())
            setGeometry(parentWidget()->rect());
        else if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->geometry());
        QWidget::show();
        return;
    }
}

bool Window::event(QEvent* event) {
    if (event->type() == paintRequestEvent) {
        // Cleared before delivery: if the procedure processes events itself, new invalidations can
        // post a request of their own meanwhile.
        requestPosted_ = false;
        updateNow();
        return true;
    }
    if (event->type() == QEvent::Show)
        invalidate(true);
    return QWidget::event(event);
}

void Window::paintEvent(QPaintEvent* event) {
    // Before its first paint a window without background lets its parent show.
    if (surface_.isNull() && !class_.greyBackground)
        return;
    QPainter painter(this);
    if (surface_.isNull())
        painter.fillRect(event->rect(), lightGrey);
    else
        painter.drawImage(event->rect().topLeft(), surface_, event->rect());
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The old picture is kept at the top left, so the widget has something to show until the
    // procedure repaints. Newly gained areas get the background colour, or black for a class
    // without one.
    if (!surface_.isNull() && surface_.size() != size()) {
        QImage resized(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        resized.fill(class_.greyBackground ? lightGrey : Qt::black);
        QPainter(&resized).drawImage(0, 0, surface_);
        surface_ = resized;
    }
    // The width goes into the low word and the height into the high word: 360 by 138 gives 138 *
    // 65536 + 360 = 9044328.
    SendMessage(this, WM_SIZE, 0, makeLParam(width(), height()));
    // The classes redraw the whole window when its width or height changes.
    invalidate(true);
}

void Window::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        SendMessage(this, WM_LBUTTONDOWN, 0, makeLParam(at.x(), at.y()));
    }
}

void Window::closeEvent(QCloseEvent* event) {
    // The installer's windows end through the exit button only.
    event->ignore();
}

// --- Operations --------------------------------------------------------------

Window* CreateWindow(const QString& className, const QString& title, Window* parent, int x, int y,
                     int width, int height) {
    const auto found = classes().find(classKey(className));
    if (found == classes().end())
        return nullptr;
    auto* window = new Window(found->second, title, parent);
    // Placed before WM_CREATE, so the procedure already sees the final size. The caller has no
    // pointer yet at that moment, so the procedure must use its own window argument. The
    // procedure's result is ignored. A parent deletes its child windows; one without a parent
    // belongs to the caller.
    window->setNormalGeometry(QRect(x, y, width, height));
    SendMessage(window, WM_CREATE, 0, 0);
    return window;
}

LRESULT SendMessage(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!window || !window->procedure())
        return 0;
    // Runs on the caller's stack and may nest; the result is the procedure's own.
    return window->procedure()(window, message, wParam, lParam);
}

LRESULT DefWindowProc(Window* window, unsigned message, WPARAM, LPARAM) {
    if (window && message == WM_PAINT) {
        // An empty paint still validates the window and erases its background if that was asked
        // for.
        window->beginPaint();
        window->endPaint();
    }
    return 0;
}

void ShowWindow(Window* window, ShowCommand command) {
    if (window)
        window->showAs(command);
}

void UpdateWindow(Window* window) {
    if (window)
        window->updateNow();
}

void InvalidateRect(Window* window, bool erase) {
    if (window)
        window->invalidate(erase);
}

void MoveWindow(Window* window, int x, int y, int width, int height, bool repaint) {
    if (!window)
        return;
    window->setNormalGeometry(QRect(x, y, width, height));
    if (repaint)
        window->invalidate(true);
}

void SetWindowText(Window* window, const QString& text) {
    if (window)
        window->setWindowTitle(text);
}

void SetActiveWindow(Window* window) {
    if (!window)
        return;
    window->raise();
    window->activateWindow();
}

int RunMessageLoop() {
    // A pending quit also ends later calls at once, until ResetMessageLoop clears it.
    if (quitCode)
        return *quitCode;
    QEventLoop loop;
    runningLoop = &loop;
    const int code = loop.exec();
    // The loop is a local object, so a later PostQuitMessage must not reach it through this
    // pointer.
    runningLoop = nullptr;
    return code;
}

void PostQuitMessage(int code) {
    // The first code wins; later requests don't change it.
    if (!quitCode)
        quitCode = code;
    if (runningLoop)
        runningLoop->exit(*quitCode);
}

void ResetMessageLoop() {
    quitCode.reset();
}
