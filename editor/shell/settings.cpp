/*
 * Keeps the preferences in memory and announces real changes. The switch table names each switch's
 * section, key and starting values; the constructor sizes a flag vector from it, and reading or
 * setting a switch indexes that vector by the enum's value. Setters compare first and stay silent
 * when nothing differs, which is what stops a listener that writes the same value back from
 * looping.
 */
#include "settings.h"

#include <algorithm>

namespace {

const SwitchRow kSwitchRows[] = {
    {Switch::Mascot, "Optionen", "Globus", true, true},
    {Switch::Hints, "Optionen", "Hint", true, true},
    {Switch::LinkPrompt, "Optionen", "LinkURL", true, true},
    {Switch::ImagePrompt, "Optionen", "BildURL", true, false},
    {Switch::WordWrap, "Optionen", "Zeilenumbruch", true, true},
    {Switch::Skeleton, "Optionen", "HTMLOutline", true, true},
    {Switch::Highlight, "Optionen", "Hervorheben", true, true},
    {Switch::SpellAsYouType, "Erweitert", "Rechtschreibung", true, true},
};

std::size_t indexOf(Switch which) {
    return static_cast<std::size_t>(which);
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

Settings::Settings() : documentFont_(initialDocumentFont()) {
    // The size comes from the highest enum value, not the row count, because rows follow file
    // order: SpellAsYouType is 7, so there are 8 flags.
    std::size_t count = 0;
    for (const SwitchRow& row : kSwitchRows)
        count = std::max(count, indexOf(row.which) + 1);
    switches_.resize(count, false);
    for (const SwitchRow& row : kSwitchRows)
        switches_[indexOf(row.which)] = row.designState;
}

bool Settings::isOn(Switch which) const {
    const std::size_t index = indexOf(which);
    return index < switches_.size() && switches_[index];
}

void Settings::setOn(Switch which, bool on) {
    const std::size_t index = indexOf(which);
    if (index >= switches_.size() || switches_[index] == on)
        return;
    switches_[index] = on;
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
    // Marks every property as explicitly set on the copy, since a widget fills unset ones from its
    // parent's font.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void Settings::setDocumentFont(const QFont& font) {
    if (font == documentFont_)
        return;
    documentFont_ = font;
    emit changed();
}
