/*
 * Wraps Qt's colour dialog so that one instance serves several commands, remembering the last
 * accepted colour and which command's help to show.
 */
#include "colour_dialog.h"

#include "seams.h"
#include "modal_questions.h"

#include <QDialogButtonBox>
#include <QPushButton>

TColorDialog::TColorDialog(QWidget* parent, HelpCall& help) : QColorDialog(parent), help_(help) {
    setObjectName("ColorDialog1");
    // Qt's own dialog, so it reads German and has room for the help button.
    setOption(QColorDialog::DontUseNativeDialog);
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
        help->setObjectName("HelpBtn");
        connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
            if (purpose_ == ColourPurpose::HexValue)
                help_.HelpJump("farbwert");
            else
                help_.HelpJump("farbe");
        });
    }
}

std::optional<QColor> TColorDialog::Execute(ColourPurpose purpose) {
    // Stored before the dialog runs, because the help handler reads it while the dialog is open.
    purpose_ = purpose;
    setCurrentColor(chosen_);
    if (questions().execDialog(this) != QDialog::Accepted)
        return std::nullopt;
    // Falls back to the current colour if Qt reports no valid selection, so chosen_ stays usable
    // for the next opening.
    chosen_ = selectedColor().isValid() ? selectedColor() : currentColor();
    return chosen_;
}
