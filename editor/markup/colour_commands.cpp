// The colour commands: a FONT element or a bare colour value, from the
// colour dialog.

#include "colour_commands.h"

#include "colour_dialog.h"
#include "seams.h"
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

namespace {

// The hex colour text of a colour from the colour dialog, made at its first
// use; nothing when the dialog was cancelled.
std::optional<QString> chooseHexColour(CommandContext& context, ColourPurpose purpose) {
    auto* dialog = context.window.findChild<TColorDialog*>("ColorDialog1");
    if (!dialog)
        dialog = new TColorDialog(&context.window, context.help);
    const std::optional<QColor> colour = dialog->Execute(purpose);
    if (!colour)
        return std::nullopt;
    return hexColourText(colourValue(*colour));
}

void Farbe1Click(CommandContext& context) {
    if (const std::optional<QString> hex = chooseHexColour(context, ColourPurpose::FontColour))
        context.markup.InsertTag("<FONT color=#" + *hex + "> </FONT>");
}

void FarbwertalsHex1Click(CommandContext& context) {
    if (const std::optional<QString> hex = chooseHexColour(context, ColourPurpose::HexValue))
        context.markup.InsertTag("#" + *hex);
}

} // namespace

void registerColourCommands(CommandRegistry& registry, CommandContext& context) {
    registry.place("Textstil1", "N19");
    registry.addCommand({"Farbe1", "Far&be"}, [&context] { Farbe1Click(context); });
    registry.place("Elemente1", "Sonderzeichen1");
    registry.addCommand({"FarbwertalsHex1", "Farbwert als &Hex"},
                        [&context] { FarbwertalsHex1Click(context); });
}
