#include "character_palette_dialog.h"

#include "form_controls.h"
#include "seams.h"
#include "window_placement.h"

#include <QAction>
#include <QFrame>
#include <QToolButton>

namespace {

struct CharacterButton {
    int number; // SpeedButton<number>
    int row;
    int column;
    const char* caption;
    const char* inserted;
};

// Five rows of three. Three entities have always gone without their
// semicolon; the four signs of the fourth row and "®" are inserted as the
// characters themselves.
const CharacterButton kButtons[] = {
    {1, 0, 0, "ä", "&auml;"}, {2, 0, 1, "Ä", "&Auml;"}, {7, 0, 2, "ß", "&szlig;"},
    {5, 1, 0, "ö", "&ouml;"}, {6, 1, 1, "Ö", "&Ouml;"}, {8, 1, 2, "\"", "&quot"},
    {3, 2, 0, "ü", "&uuml;"}, {4, 2, 1, "Ü", "&Uuml;"}, {9, 2, 2, "&&", "&amp;"},
    {15, 3, 0, "£", "£"},     {12, 3, 1, "¥", "¥"},     {14, 3, 2, "©", "©"},
    {10, 4, 0, "<", "&lt"},   {11, 4, 1, ">", "&gt"},   {13, 4, 2, "®", "®"},
};

constexpr int kButtonSize = 25;
constexpr int kColumnLefts[] = {11, 35, 59};
constexpr int kRowTops[] = {8, 32, 56, 80, 104};

QString buttonName(int number) {
    return QString("SpeedButton%1").arg(number);
}

} // namespace

TBtnBottomDlg2::TBtnBottomDlg2(QWidget* parent, MarkupTarget& target, HelpCall& helpCall)
    : QDialog(parent), target_(target), help_(helpCall) {
    setObjectName("BtnBottomDlg2");
    setWindowTitle("Sonderz.");
    // Clicking the palette leaves the keyboard with the document, so typing
    // goes on between the characters clicked in. Closing it only hides it.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::WindowDoesNotAcceptFocus);
    setModal(false);
    setFixedSize(94, 136);
    setFont(formFont(8, true));

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName("Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setGeometry(rect());

    for (const CharacterButton& entry : kButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(buttonName(entry.number));
        button->setText(entry.caption);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(kColumnLefts[entry.column], kRowTops[entry.row], kButtonSize,
                            kButtonSize);
        connect(button, &QToolButton::clicked, this,
                [this, text = QString(entry.inserted)] { target_.InsertTag(text); });
    }

    // The palette takes no keyboard focus, so its help is on its context
    // menu.
    auto* help = new QAction("&Hilfe", this);
    help->setObjectName("HelpItem");
    connect(help, &QAction::triggered, this, [this] { help_.HelpJump("sonderzeichen"); });
    addAction(help);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

QToolButton* TBtnBottomDlg2::button(int number) const {
    return findChild<QToolButton*>(buttonName(number));
}

void TBtnBottomDlg2::showEvent(QShowEvent* event) {
    // Centred when first shown; afterwards it stays where the user put it.
    if (!placed_) {
        placed_ = true;
        centerOnScreen(this);
    }
    QDialog::showEvent(event);
}
