#pragma once
// A grid of texts in the manner of the Windows 3.1 string grid: no header
// rows or columns, every cell edited in place with the in-place editor always
// shown on the current cell, lines between all cells and a rectangular range
// of cells that can be selected. Cells are addressed by column and row,
// counted from 0; a cell never typed into is empty.

#include <QTableWidget>

class CellEditorDelegate;

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // Width of every column and height of every row, in pixels.
    void setCellSize(int width, int height);
    // Stores what is typed in the open in-place editor into its cell, so that
    // a command reading the cells sees it.
    void commitEditor();

signals:
    // A cell has become the current cell.
    void cellSelected(int column, int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void showEditor();

    CellEditorDelegate* delegate_;
    bool selectingWithMouse_ = false;
};
