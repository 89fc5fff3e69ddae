/*
 * Builds the "Infos" box at a fixed size, with pixel positions instead of layouts. The constructor
 * leaves ProgramIcon empty; showEvent() draws its picture at the first showing and centres the box
 * at every one.
 */
#include "about_box.h"

#include "button_pictures.h"
#include "form_controls.h"
#include "window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The geometry is relative to the parent, so labels on the panel count from the panel's corner.
QLabel* label(const QString& text, QRect geometry, QWidget* parent) {
    auto* line = new QLabel(text, parent);
    line->setGeometry(geometry);
    return line;
}

// The program's picture: a page of markup in a bevelled frame.
QPixmap programPicture() {
    QPixmap picture(96, 96);
    picture.fill(QColor(0, 128, 128));
    QPainter p(&picture);
    // A border of 16 on each side of the 64 pixel picture fills the pixmap: 16 + 64 + 16 = 96, the
    // size of ProgramIcon.
    p.drawPixmap(16, 16, drawPicture(Picture::Program, 64));
    return picture;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("Infos");
    setFixedDialogFrame(this, {425, 252});
    setWindowIcon(programIcon());
    setFont(formFont(8, true));

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // 8 + 409 + 8 gives the dialog's width of 425, so a new width has to be changed in both
    // places.
    panel->setGeometry(8, 8, 409, 193);

    ProgramIcon = new QLabel(panel);
    ProgramIcon->setObjectName("ProgramIcon");
    ProgramIcon->setGeometry(16, 16, 96, 96);

    QLabel* product = label("Tagwright", {128, 16, 270, 36}, panel);
    product->setObjectName("ProductName");
    QFont large("Times New Roman");
    // A size in pixels keeps the title within its 36 pixel high label whatever the screen's DPI.
    large.setPixelSize(28);
    large.setBold(true);
    large.setUnderline(true);
    product->setFont(large);

    label("Version V1.02b", {128, 60, 270, 16}, panel)->setObjectName("Version");
    label("Der HTML-Editor für Web-Seiten", {128, 84, 270, 16}, panel);
    label("Quelltext bearbeiten, Elemente einfügen,", {16, 128, 380, 16}, panel);
    label("Tabellen bauen und Seiten im Browser ansehen.", {16, 146, 380, 16}, panel);

    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    // Centred below the panel: (425 - 83) / 2 = 171.
    OKButton->setGeometry(171, 214, 83, 28);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
    // The picture is drawn when the box is first shown.
    if (ProgramIcon->pixmap().isNull())
        ProgramIcon->setPixmap(programPicture());
    centerOnScreen(this);
    QDialog::showEvent(event);
}
