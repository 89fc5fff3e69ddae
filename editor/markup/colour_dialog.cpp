#include "colour_dialog.h"

#include "main_form.h"
#include "modal_questions.h"

#include <QDialogButtonBox>
#include <QPushButton>

TColorDialog::TColorDialog(TMainForm* mainForm) : QColorDialog(mainForm), mainForm_(mainForm) {
    setObjectName("ColorDialog1");
    // Qt's own dialog, so it reads German and has room for the help button.
    setOption(QColorDialog::DontUseNativeDialog);
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        QPushButton* help = buttons->addButton(QDialogButtonBox::Help);
        help->setObjectName("HelpBtn");
        connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
            if (purpose_ == ColourPurpose::HexValue)
                mainForm_->HelpJump("farbwert");
            else
                mainForm_->HelpJump("farbe");
        });
    }
}

std::optional<QColor> TColorDialog::Execute(ColourPurpose purpose) {
    purpose_ = purpose;
    setCurrentColor(chosen_);
    if (questions().execDialog(this) != QDialog::Accepted)
        return std::nullopt;
    chosen_ = selectedColor().isValid() ? selectedColor() : currentColor();
    return chosen_;
}
