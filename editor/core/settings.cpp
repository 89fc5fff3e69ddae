/*
 * Holds the preferences in memory, driven by two tables of rows that describe the switches and the
 * choices. The constructor makes one slot for each enumeration value up to the highest one with a
 * row and fills it from the table; getters and setters then use the enumeration value as the
 * index. Setters compare first and emit changed() after storing, so a listener already reads the
 * new value.
 */
#include "settings.h"

#include <algorithm>

namespace {

// The two flags after the key are designState and defaultValue. They differ for ImagePrompt, which
// is on until a file is loaded and off when that file lacks the key.
const SwitchRow kSwitchRows[] = {
    {Switch::Mascot, "Optionen", "Globus", true, true},
    {Switch::Hints, "Optionen", "Hint", true, true},
    {Switch::LinkPrompt, "Optionen", "LinkURL", true, true},
    {Switch::ImagePrompt, "Optionen", "BildURL", true, false},
    {Switch::WordWrap, "Optionen", "Zeilenumbruch", true, true},
    {Switch::Skeleton, "Optionen", "HTMLOutline", true, true},
    {Switch::Highlight, kAdvancedSection, "Hervorheben", true, true, "&Syntax hervorheben",
     "Optionen"},
    {Switch::KeepLineEnds, kAdvancedSection, "ZeilenendenBeibehalten", false, false,
     "&Zeilenenden der Datei beibehalten"},
    {Switch::CloseTags, kAdvancedSection, "EndmarkenErgaenzen", false, false,
     "End&marken ergänzen"},
    {Switch::AutoIndent, kAdvancedSection, "EinrueckungUebernehmen", false, false,
     "Einrückung &übernehmen"},
    {Switch::LastSession, kAdvancedSection, "LetzteSitzung", false, false,
     "Zuletzt offene Dokumente beim Start ö&ffnen"},
    {Switch::SpellAsYouType, kAdvancedSection, "Rechtschreibung", true, true,
     "&Rechtschreibung prüfen während der Eingabe"},
    {Switch::LargeDocuments, kAdvancedSection, "GrosseDokumente", false, false,
     "&Große Dokumente erlauben (über 32 KB)"},
};

// The order must match the enumeration NewDocumentEncoding, because a choice is kept as an index
// into these values: 1 means "utf-8".
const ChoiceValue kEncodingsOfNewDocuments[] = {
    {"windows-1252", "Windows-1252"},
    {"utf-8", "UTF-8"},
};

const ChoiceRow kChoiceRows[] = {
    {Choice::NewDocumentEncoding, kAdvancedSection, "KodierungNeuerDokumente",
     "&Kodierung neuer Dokumente:", kEncodingsOfNewDocuments, NewDocumentsInCp1252},
};

template <typename Enum> std::size_t indexOf(Enum which) {
    return static_cast<std::size_t>(which);
}

// Room for every value of the enumeration that has a row.
template <typename Row> std::size_t slotsFor(std::span<const Row> rows) {
    std::size_t count = 0;
    for (const Row& row : rows)
        count = std::max(count, indexOf(row.which) + 1);
    return count;
}

QFont initialDocumentFont() {
    QFont font("Courier");
    font.setPixelSize(13);
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

} // namespace

std::span<const SwitchRow> switchRows() {
    return kSwitchRows;
}

std::span<const ChoiceRow> choiceRows() {
    return kChoiceRows;
}

const ChoiceRow& choiceRow(Choice which) {
    // The result is dereferenced without a check for the end, so the choice must have a row.
    return *std::find_if(std::begin(kChoiceRows), std::end(kChoiceRows),
                         [which](const ChoiceRow& row) { return row.which == which; });
}

Settings::Settings() : documentFont_(initialDocumentFont()) {
    switches_.resize(slotsFor(switchRows()), false);
    for (const SwitchRow& row : kSwitchRows)
        switches_[indexOf(row.which)] = row.designState;
    choices_.resize(slotsFor(choiceRows()), 0);
    for (const ChoiceRow& row : kChoiceRows)
        choices_[indexOf(row.which)] = row.defaultIndex;
}

bool Settings::isOn(Switch which) const {
    const std::size_t index = indexOf(which);
    return index < switches_.size() && switches_[index];
}

void Settings::setOn(Switch which, bool on) {
    const std::size_t index = indexOf(which);
    // Setting the present value emits nothing, which keeps a listener that writes the same value
    // back from starting a loop.
    if (index >= switches_.size() || switches_[index] == on)
        return;
    switches_[index] = on;
    emit changed();
}

int Settings::choice(Choice which) const {
    const std::size_t index = indexOf(which);
    return index < choices_.size() ? choices_[index] : 0;
}

void Settings::setChoice(Choice which, int value) {
    const std::size_t index = indexOf(which);
    // The slot is checked before choiceRow() is called, so a choice beyond the slots never reaches
    // that lookup.
    if (index >= choices_.size() || value < 0 ||
        static_cast<std::size_t>(value) >= choiceRow(which).values.size() ||
        choices_[index] == value)
        return;
    choices_[index] = value;
    emit changed();
}

void Settings::setBrowserPath(const QString& path) {
    if (path == browserPath_)
        return;
    browserPath_ = path;
    emit changed();
}

QFont Settings::documentFont() const {
    QFont font = documentFont_;
    // Marks all properties as set explicitly; a widget fills unmarked ones in from its parent's
    // font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void Settings::setDocumentFont(const QFont& font) {
    if (font == documentFont_)
        return;
    documentFont_ = font;
    emit changed();
}
