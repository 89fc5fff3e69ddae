#include "string_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QStyledItemDelegate>

// Remembers the in-place editor it made last, so that its text can be
// stored on demand.
class CellEditorDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        open_ = editor;
        return editor;
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        // Esc belongs to the dialog's cancel button: it is not taken to
        // undo the cell's editing.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return false;
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void commitOpenEditor() {
        if (open_)
            emit commitData(open_);
    }

private:
    mutable QPointer<QWidget> open_;
};

StringGrid::StringGrid(QWidget* parent)
    : QTableWidget(1, 1, parent), delegate_(new CellEditorDelegate(this)) {
    setItemDelegate(delegate_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The editor follows the current cell (see currentChanged), except while
    // the mouse selects a range of cells.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setCurrentCell(0, 0);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column >= 0)
            emit cellSelected(column, row);
    });
}

QString StringGrid::cell(int column, int row) const {
    const QTableWidgetItem* held = item(row, column);
    return held ? held->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    QTableWidgetItem* held = item(row, column);
    if (held)
        held->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void StringGrid::setCellSize(int width, int height) {
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(width);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void StringGrid::commitEditor() {
    if (state() == QAbstractItemView::EditingState)
        delegate_->commitOpenEditor();
}

void StringGrid::showEditor() {
    if (state() != QAbstractItemView::EditingState && currentIndex().isValid())
        edit(currentIndex());
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc belong to the dialog's default and cancel buttons, also
    // while a cell is being edited.
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    const bool focused = hasFocus() || isAncestorOf(QApplication::focusWidget());
    if (focused && !selectingWithMouse_)
        showEditor();
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    selectingWithMouse_ = event->button() == Qt::LeftButton;
    QTableWidget::mousePressEvent(event);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (selectingWithMouse_ && event->button() == Qt::LeftButton) {
        selectingWithMouse_ = false;
        showEditor();
    }
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // A click shows the editor when the button is released, so that the
    // press can start a range selection.
    if (event->reason() != Qt::MouseFocusReason)
        showEditor();
}
