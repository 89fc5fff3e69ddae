// The colour commands: a FONT element or a bare colour value, from the
// colour dialog.

#include "colour_commands.h"

#include "colour_dialog.h"
#include "main_form.h"
#include "markup_commands.h"
#include "command_registry.h"

namespace {

// Red in the lowest byte, then green, then blue.
quint32 colourValue(const QColor& colour) {
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

} // namespace

QString hexColourText(quint32 colorRef) {
    // 00BBGGRR, read back pair by pair from the right.
    const QString digits = QString("%1").arg(colorRef, 8, 16, QChar('0')).toUpper();
    return digits.mid(6, 2) + digits.mid(4, 2) + digits.mid(2, 2);
}

std::optional<QString> TMainForm::chooseHexColour(ColourPurpose purpose) {
    if (!ColorDialog1)
        ColorDialog1 = new TColorDialog(this, *this);
    const std::optional<QColor> colour = ColorDialog1->Execute(purpose);
    if (!colour)
        return std::nullopt;
    return hexColourText(colourValue(*colour));
}

void TMainForm::Farbe1Click() {
    if (const std::optional<QString> hex = chooseHexColour(ColourPurpose::FontColour))
        InsertTag("<FONT color=#" + *hex + "> </FONT>");
}

void TMainForm::FarbwertalsHex1Click() {
    if (const std::optional<QString> hex = chooseHexColour(ColourPurpose::HexValue))
        InsertTag("#" + *hex);
}

void registerColourCommands(CommandRegistry& registry, TMainForm& mainForm) {
    registry.place("Textstil1", "N19");
    registry.addCommand({"Farbe1", "Far&be"}, [&mainForm] { mainForm.Farbe1Click(); });
    registry.place("Elemente1", "Sonderzeichen1");
    registry.addCommand({"FarbwertalsHex1", "Farbwert als &Hex"},
                        [&mainForm] { mainForm.FarbwertalsHex1Click(); });
}
