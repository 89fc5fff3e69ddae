#pragma once
// The table builder "Tabelle einfügen": the counts of rows and columns, the
// border width, an optional caption above or below the table and the text of
// every cell, typed into a grid that shows the table's shape. OK inserts the
// table at the caret of the current document, piece by piece.
//
// The dialog is made once; everything entered in it stays for its next
// showing.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpinEdit;
class StringGrid;
class HelpCall;
class MarkupTarget;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    TForm8(QWidget* parent, MarkupTarget& target, HelpCall& help);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    SpinEdit* SpinEdit1 = nullptr;
    QLabel* Label2 = nullptr;
    SpinEdit* SpinEdit2 = nullptr;
    QLabel* Label3 = nullptr;
    SpinEdit* SpinEdit3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLabel* Label6 = nullptr;
    StringGrid* StringGrid1 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    void SpinEdit1Change();
    void SpinEdit2Change();
    void StringGrid1SelectCell(int column, int row);
    void BitBtn1Click();
    void BitBtn3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildOptions();
    void buildGrid();
    void buildButtons();
    // The table's pieces in the order they are inserted.
    QStringList tablePieces() const;
    QString captionPiece() const;
    bool fitsIntoDocument(const QStringList& pieces) const;
    void appendRowPieces(int row, QStringList& pieces) const;

    MarkupTarget& target_;
    HelpCall& help_;
};
