// Loading, applying and storing the options.

#include "options.h"

#include "animate.h"
#include "main_form.h"
#include "modal_questions.h"
#include "profile_file.h"
#include "settings.h"
#include "settings_dialog.h"

#include <QAction>
#include <QStandardPaths>

namespace {

// Also the name the user reads in the failure messages.
const char kOptionsFileName[] = "tagwr.ini";

// A missing value and an unreadable one both give the fallback: "2" reads as true, while "ja" is
// no number and leaves the fallback.
bool readBoolean(const ProfileFile& ini, const char* section, const char* key, bool fallback) {
    const std::optional<QString> value = ini.value(section, key);
    return value ? parseOptionBoolean(*value).value_or(fallback) : fallback;
}

// Both texts are decimal numbers, so parseOptionBoolean reads them back as the same value.
const char* booleanText(bool value) {
    return value ? "1" : "0";
}

// The former section counts only while the present one lacks the key. A present value that cannot
// be read gives the default and does not reach back to the former section.
bool readSwitch(const ProfileFile& ini, const SwitchRow& row) {
    if (row.formerSection && !ini.value(row.section, row.key))
        return readBoolean(ini, row.formerSection, row.key, row.defaultValue);
    return readBoolean(ini, row.section, row.key, row.defaultValue);
}

// The index of the stored value (compared without regard to case), or the
// row's default.
int readChoice(const ProfileFile& ini, const ChoiceRow& row) {
    const std::optional<QString> value = ini.value(row.section, row.key);
    if (!value)
        return row.defaultIndex;
    for (std::size_t i = 0; i < row.values.size(); ++i)
        if (value->compare(row.values[i].stored, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    // A stored text that matches no choice is treated like a missing one.
    return row.defaultIndex;
}

// Writes every switch and choice; false at the first failure.
bool storeSwitchesAndChoices(ProfileFile& ini, const Settings& settings) {
    for (const SwitchRow& row : switchRows()) {
        if (!ini.writeString(row.section, row.key, booleanText(settings.isOn(row.which))))
            return false;
        // The former key goes only after the new one is written, so a failed write leaves the old
        // value for readSwitch to find.
        if (row.formerSection && !ini.removeKey(row.formerSection, row.key))
            return false;
    }
    for (const ChoiceRow& row : choiceRows()) {
        // Used as an index without a check, so the settings must hold a valid position in
        // row.values; readChoice returns a matching position or the row's default.
        const int index = settings.choice(row.which);
        if (!ini.writeString(row.section, row.key, row.values[index].stored))
            return false;
    }
    return true;
}

} // namespace

QString optionsFilePath() {
    // The generic location carries no application name, so the program's own directory is added
    // here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tagwright/" +
           kOptionsFileName;
}

// "0x1F" gives 31 and so true, "-1" is true and "0" false. "0x" alone, "12abc" and a number too
// large for 64 bits give nothing.
std::optional<bool> parseOptionBoolean(const QString& value) {
    bool ok = false;
    qlonglong number = 0;
    if (value.startsWith("0x", Qt::CaseInsensitive))
        number = value.mid(2).toLongLong(&ok, 16);
    else
        number = value.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

// Opened at the first call and kept until FormClose drops it; a call after that would open it
// anew.
ProfileFile& TMainForm::optionsFile() {
    if (!IniFile)
        IniFile = std::make_unique<ProfileFile>(optionsFilePath());
    return *IniFile;
}

bool TMainForm::optionsSaved() const {
    const QAction* item = action("Optionenspeichern1");
    return item && item->isChecked();
}

void TMainForm::LoadOptions() {
    const ProfileFile ini = optionsFile().snapshot();
    if (QAction* item = action("Optionenspeichern1"))
        item->setChecked(readBoolean(ini, "Optionen", "Sichern", false));
    // Reads the check mark set just above, so that step must come first. With the mark off, the
    // settings keep the values they have.
    if (optionsSaved()) {
        settings_.setBrowserPath(ini.readString("Browser", "Pfad", "netscape.exe"));
        for (const SwitchRow& row : switchRows())
            settings_.setOn(row.which, readSwitch(ini, row));
        for (const ChoiceRow& row : choiceRows())
            settings_.setChoice(row.which, readChoice(ini, row));
    }
    // Runs with the mark off too, so that the mascot and the tool-tips follow the settings in
    // either case.
    ApplyOptions();
    recentFiles_.load(ini);
    showRecentFiles();
}

void TMainForm::ApplyOptions() {
    if (settings_.isOn(Switch::Mascot)) {
        Animated1->setPlay(true);
    } else {
        Animated1->setPlay(false);
        // A stopped mascot rests on its first frame, not on the one it had reached.
        Animated1->setFrame(0);
    }
    setHintsShown(settings_.isOn(Switch::Hints));
}

bool TMainForm::StoreOptions() {
    // Nothing to store counts as success, so the caller sees no failure.
    if (!optionsSaved())
        return true;
    ProfileFile& ini = optionsFile();
    // Stops at the first failure. "Sichern" comes last, so it is written only once all the values
    // it vouches for are.
    const bool written = ini.writeString("Browser", "Pfad", settings_.browserPath()) &&
                         storeSwitchesAndChoices(ini, settings_) &&
                         ini.writeString("Optionen", "Sichern", booleanText(optionsSaved()));
    if (!written)
        ShowFailure(QString("Kann nicht nach %1 schreiben").arg(kOptionsFileName));
    return written;
}

void TMainForm::Einstellungen1Click() {
    questions().execDialog(TabbedNotebookDlg);
}

void TMainForm::Optionenspeichern1Click() {
    if (QAction* item = action("Optionenspeichern1"))
        item->setChecked(!item->isChecked());
}

void TMainForm::FormClose() {
    if (!IniFile)
        return;
    // Written even with the mark off, unlike in StoreOptions; otherwise the next start would not
    // learn that the user switched saving off.
    if (!IniFile->writeString("Optionen", "Sichern", booleanText(optionsSaved())))
        ShowFailure(QString("Kann nicht nach %1 schreiben").arg(kOptionsFileName));
    IniFile.reset();
}
