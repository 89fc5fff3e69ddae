/*
 * Lets the user size and fill a table in a grid and inserts it as HTML. The row and column fields
 * resize the grid, which serves as both input and preview. On OK the open cell is stored first,
 * then tablePieces reads the options and cells into a list of pieces. The list is inserted as a
 * whole if it fits into the document, otherwise not at all.
 */
#include "table_builder.h"

#include "dialog_parts.h"
#include "seams.h"
#include "memo_edit.h"
#include "spin_edit.h"
#include "string_grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace generators;

namespace {

// With the column limit below, a table has at most 50 * 30 = 1500 cells.
constexpr int kMaxRows = 50;
constexpr int kMaxColumns = 30;
constexpr int kMaxBorder = 10;
constexpr int kInitialBorder = 2;
constexpr int kCellWidth = 80;
constexpr int kCellHeight = 15;

QRadioButton* radioButton(const char* name, const char* caption, QRect geometry, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    return button;
}

SpinEdit* spinEdit(const char* name, int minimum, int maximum, int value, SpinEdit::Typing typing,
                   QRect geometry, QWidget* parent) {
    auto* field = new SpinEdit(minimum, maximum, value, typing, parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    return field;
}

} // namespace

TForm8::TForm8(QWidget* parent, MarkupTarget& target, HelpCall& help)
    : QDialog(parent), target_(target), help_(help) {
    setUpDialogWindow(this, "Form8", "Tabelle einfügen", {427, 306});
    buildOptions();
    buildGrid();
    buildButtons();
}

void TForm8::buildOptions() {
    GroupBox1 = new QGroupBox("&Tabellenoptionen:", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 4, 411, 113);

    Label1 = label("Label1", "&Zeilen:", {12, 20, 60, 16}, GroupBox1);
    // Starts at 1 like the grid, which StringGrid creates with one row and one column. The fields
    // and the grid have to agree, because the pieces are counted by the fields.
    SpinEdit1 = spinEdit("SpinEdit1", 1, kMaxRows, 1, SpinEdit::Typing::Disabled, {12, 36, 60, 22},
                         GroupBox1);
    Label2 = label("Label2", "&Spalten:", {84, 20, 60, 16}, GroupBox1);
    SpinEdit2 = spinEdit("SpinEdit2", 1, kMaxColumns, 1, SpinEdit::Typing::Disabled,
                         {84, 36, 60, 22}, GroupBox1);
    Label3 = label("Label3", "&Außenramhmendicke:", {156, 20, 140, 16}, GroupBox1);
    // Typing is allowed here, and SpinEdit pulls the number into the range: a typed 25 reads as
    // 10.
    SpinEdit3 = spinEdit("SpinEdit3", 0, kMaxBorder, kInitialBorder, SpinEdit::Typing::Allowed,
                         {156, 36, 60, 22}, GroupBox1);
    Label4 = label("Label4", "T&itel:", {12, 64, 60, 16}, GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(12, 80, 284, 22);
    // The buddies are set only now because each label is made before its field.
    Label1->setBuddy(SpinEdit1);
    Label2->setBuddy(SpinEdit2);
    Label3->setBuddy(SpinEdit3);
    Label4->setBuddy(Edit1);

    // Sharing one parent makes the three buttons exclude each other, so once one is checked
    // exactly one stays checked.
    RadioButton3 = radioButton("RadioButton3", "&nicht", {316, 36, 80, 20}, GroupBox1);
    RadioButton1 = radioButton("RadioButton1", "&oben", {316, 58, 80, 20}, GroupBox1);
    RadioButton2 = radioButton("RadioButton2", "&unten", {316, 80, 80, 20}, GroupBox1);
    RadioButton3->setChecked(true);

    // The grid does not exist yet and both slots use it, so neither value may change before
    // buildGrid has run.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm8::SpinEdit1Change);
    connect(SpinEdit2, &QSpinBox::valueChanged, this, &TForm8::SpinEdit2Change);
}

void TForm8::buildGrid() {
    Label6 = label("Label6", "&Dateneingabe/Vorschau:", {8, 124, 200, 16}, this);
    // Written out by hand because the grid makes its first cell current in its own constructor,
    // before cellSelected is connected below.
    Label5 = label("Label5", "Position: X=1 Y=1", {219, 124, 200, 16}, this);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setGeometry(8, 142, 411, 121);
    StringGrid1->setFont(formFont(8, false));
    StringGrid1->setCellSize(kCellWidth, kCellHeight);
    Label6->setBuddy(StringGrid1);
    connect(StringGrid1, &StringGrid::cellSelected, this, &TForm8::StringGrid1SelectCell);
}

void TForm8::buildButtons() {
    BitBtn1 = bitButton("BitBtn1", "OK", QStyle::SP_DialogOkButton, {8, 272, 89, 27}, this);
    BitBtn1->setDefault(true);
    BitBtn2 =
        bitButton("BitBtn2", "Abbruch", QStyle::SP_DialogCancelButton, {104, 272, 89, 27}, this);
    BitBtn3 = bitButton("BitBtn3", "&Hilfe", QStyle::SP_DialogHelpButton, {330, 272, 89, 27}, this);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm8::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm8::BitBtn3Click);
}

void TForm8::showEvent(QShowEvent* event) {
    centerOnScreen(this);
    QDialog::showEvent(event);
}

// Lowering the count drops the cells of the removed rows with their texts; raising it again brings
// back empty ones. The same holds for columns in SpinEdit2Change.
void TForm8::SpinEdit1Change() {
    if (SpinEdit1->value() > 0)
        StringGrid1->setRowCount(SpinEdit1->value());
}

void TForm8::SpinEdit2Change() {
    if (SpinEdit2->value() > 0)
        StringGrid1->setColumnCount(SpinEdit2->value());
}

void TForm8::StringGrid1SelectCell(int column, int row) {
    // The grid counts from 0 and the display from 1: column 2 in row 0 shows as "X=3 Y=1".
    Label5->setText(QString("Position: X=%1 Y=%2").arg(column + 1).arg(row + 1));
}

// Called only when a caption is wanted, so a button other than "&unten" means "&oben". The title
// is added after arg() has run, so a "%1" typed into it stays as it is.
QString TForm8::captionPiece() const {
    const char* align = RadioButton2->isChecked() ? "bottom" : "top";
    return QString("<CAPTION align=%1>").arg(align) + Edit1->text() + "</CAPTION>\r\n";
}

// Two columns holding A and B give "<TR>", "<TD>A</TD>", "<TD>B</TD>" and "</TR>" with its line
// break. A cell never typed into gives "<TD></TD>".
void TForm8::appendRowPieces(int row, QStringList& pieces) const {
    pieces.append("<TR>");
    for (int column = 0; column < SpinEdit2->value(); ++column)
        pieces.append("<TD>" + StringGrid1->cell(column, row) + "</TD>");
    pieces.append("</TR>\r\n");
}

QStringList TForm8::tablePieces() const {
    const int border = SpinEdit3->value();
    // A border of 0 leaves the attribute out altogether; 2 gives "<TABLE border=2>".
    const QString borderAttribute = border == 0 ? QString() : " border=" + QString::number(border);
    QStringList pieces{"<TABLE" + borderAttribute + ">\r\n"};
    if (!RadioButton3->isChecked())
        pieces.append(captionPiece());
    for (int row = 0; row < SpinEdit1->value(); ++row)
        appendRowPieces(row, pieces);
    pieces.append("</TABLE>");
    // Two rows of three columns without a caption make 1 + 2 * 5 + 1 = 12 pieces.
    return pieces;
}

bool TForm8::fitsIntoDocument(const QStringList& pieces) const {
    // The pieces are joined because the limit concerns their total length; each could fit alone
    // while the whole does not.
    return target_.fitsInPlaceOfSelection(pieces.join(QString()));
}

void TForm8::BitBtn1Click() {
    // A cell still being edited counts with what has been typed into it.
    StringGrid1->commitEditor();
    // Built once, so that the text checked for size is the same as the text inserted.
    const QStringList pieces = tablePieces();
    // A table that would pass the document's size limit is refused whole,
    // rather than leaving the pieces that still fitted as a broken table.
    if (fitsIntoDocument(pieces)) {
        const OneUndoStep oneUndoStep(target_);
        for (const QString& piece : pieces)
            target_.InsertTag(piece);
    } else {
        QApplication::beep();
    }
    // Reached after a refusal too: the dialog closes either way, and the beep is the only
    // difference the user notices here.
    accept();
}

void TForm8::BitBtn3Click() {
    help_.HelpJump("tabelle");
}
