/*
 * Gives a QMdiSubWindow two close keys and lets its minimised form be dragged. The keys go to the
 * system menu's own close item where one is found, otherwise to a new action on the window.
 * Dragging is done by an event filter: a press on the title notes where pointer and window stand,
 * moves place the window from those two points, and the release ends it.
 */
#include "mdi_child_window.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace {

void useCloseKeys(QMdiSubWindow* window) {
    // Can be empty on a platform without close keys, and would then equal the list of an item that
    // has no shortcuts; hence the test for emptiness below.
    const QList<QKeySequence> standard = QKeySequence::keyBindings(QKeySequence::Close);
    const QList<QKeySequence> keys = {QKeySequence(Qt::CTRL | Qt::Key_F4),
                                      QKeySequence(Qt::CTRL | Qt::Key_W)};
    // The window's own close command bears the desktop's close keys; it
    // gets both, so no second command competes for them.
    if (QMenu* systemMenu = window->systemMenu())
        for (QAction* item : systemMenu->actions())
            if (!item->shortcuts().isEmpty() && item->shortcuts() == standard) {
                item->setShortcuts(keys);
                return;
            }
    auto* close = new QAction(window);
    close->setShortcuts(keys);
    // The keys work while the focus is on a widget inside this window, and leave the neighbouring
    // document windows alone.
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
}

// Moves a minimised window that is dragged by its title, within the area
// that holds it. Its buttons keep working as before.
class IconDragging : public QObject {
public:
    explicit IconDragging(QMdiSubWindow* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return pressed(static_cast<QMouseEvent&>(*event));
        case QEvent::MouseMove:
            return moved(static_cast<QMouseEvent&>(*event));
        case QEvent::MouseButtonRelease:
            // The release is passed on, so the window can finish the press it was also given.
            tracking_ = dragging_ = false;
            return false;
        default:
            return false;
        }
    }

private:
    bool onTitle(QPoint position) const {
        QStyleOptionTitleBar title;
        title.initFrom(window_);
        title.subControls = QStyle::SC_All;
        title.titleBarFlags = window_->windowFlags();
        title.titleBarState = window_->windowState();
        title.text = window_->windowTitle();
        title.icon = window_->windowIcon();
        // The whole window counts as title bar, which holds for a minimised one; pressed() asks
        // only then.
        title.rect = window_->rect();
        const QStyle::SubControl part =
            window_->style()->hitTestComplexControl(QStyle::CC_TitleBar, &title, position, window_);
        return part == QStyle::SC_TitleBarLabel;
    }

    bool pressed(const QMouseEvent& press) {
        tracking_ = press.button() == Qt::LeftButton && window_->isMinimized() &&
                    onTitle(press.position().toPoint());
        dragging_ = false;
        // Global, because positions relative to the window would shift as it moves under the
        // pointer.
        pressedAt_ = press.globalPosition().toPoint();
        startedAt_ = window_->pos();
        return false;
    }

    bool moved(const QMouseEvent& move) {
        if (!tracking_ || !(move.buttons() & Qt::LeftButton))
            return false;
        const QPoint delta = move.globalPosition().toPoint() - pressedAt_;
        // With a drag distance of 10, a move by (3, 4) counts 7 and is swallowed without effect.
        // Once dragging has begun, small distances move the window too.
        if (!dragging_ && delta.manhattanLength() < QApplication::startDragDistance())
            return true;
        dragging_ = true;
        QRect placed(startedAt_ + delta, window_->size());
        if (const QWidget* area = window_->parentWidget()) {
            // The title stays within the area, so it can always be caught.
            const QRect room = area->rect();
            // Up to half the width may leave at either side: 160 wide in an area of 800, the left
            // edge runs from -80 to 719.
            placed.moveLeft(std::clamp(placed.left(), room.left() - placed.width() / 2,
                                       room.right() - placed.width() / 2));
            placed.moveTop(
                std::clamp(placed.top(), room.top(), room.bottom() - placed.height() + 1));
        }
        window_->move(placed.topLeft());
        return true;
    }

    QMdiSubWindow* window_;
    bool tracking_ = false;
    bool dragging_ = false;
    QPoint pressedAt_;
    QPoint startedAt_;
};

} // namespace

void setUpDocumentWindow(QMdiSubWindow* window) {
    useCloseKeys(window);
    // The window is the filter's parent and deletes it.
    window->installEventFilter(new IconDragging(window));
}
