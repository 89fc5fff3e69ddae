// Loading, applying and storing the options.

#include "options.h"

#include "animate.h"
#include "main_form.h"
#include "modal_questions.h"
#include "profile_file.h"
#include "settings_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStandardPaths>

namespace {

struct BooleanOption {
    const char* section;
    const char* key;
    bool defaultValue;
    QCheckBox* TTabbedNotebookDlg::*control;
};

// In the order in which they are read and written.
const BooleanOption kBooleanOptions[] = {
    {"Optionen", "Globus", true, &TTabbedNotebookDlg::CheckBox5},
    {"Optionen", "Hint", true, &TTabbedNotebookDlg::CheckBox6},
    {"Optionen", "LinkURL", true, &TTabbedNotebookDlg::CheckBox3},
    {"Optionen", "BildURL", false, &TTabbedNotebookDlg::CheckBox4},
    {"Optionen", "Zeilenumbruch", true, &TTabbedNotebookDlg::CheckBox1},
    {"Optionen", "HTMLOutline", true, &TTabbedNotebookDlg::CheckBox2},
    {"Optionen", "Hervorheben", true, &TTabbedNotebookDlg::CheckBox7},
};

const char kOptionsFileName[] = "tagwr.ini";

bool readBoolean(const ProfileFile& ini, const char* section, const char* key, bool fallback) {
    const std::optional<QString> value = ini.value(section, key);
    return value ? parseOptionBoolean(*value).value_or(fallback) : fallback;
}

const char* booleanText(bool value) {
    return value ? "1" : "0";
}

} // namespace

QString optionsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tagwright/" +
           kOptionsFileName;
}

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

ProfileFile& TMainForm::optionsFile() {
    if (!IniFile)
        IniFile = std::make_unique<ProfileFile>(optionsFilePath());
    return *IniFile;
}

bool TMainForm::optionsSaved() const {
    return action("Optionenspeichern1")->isChecked();
}

void TMainForm::LoadOptions() {
    const ProfileFile& ini = optionsFile();
    action("Optionenspeichern1")->setChecked(readBoolean(ini, "Optionen", "Sichern", false));
    if (optionsSaved()) {
        TTabbedNotebookDlg* settings = TabbedNotebookDlg;
        settings->Edit1->setText(ini.readString("Browser", "Pfad", "netscape.exe"));
        for (const BooleanOption& option : kBooleanOptions)
            (settings->*option.control)
                ->setChecked(readBoolean(ini, option.section, option.key, option.defaultValue));
    }
    ApplyOptions();
}

void TMainForm::ApplyOptions() {
    if (TabbedNotebookDlg->CheckBox5->isChecked()) {
        Animated1->setPlay(true);
    } else {
        Animated1->setPlay(false);
        Animated1->setFrame(0);
    }
    setHintsShown(TabbedNotebookDlg->CheckBox6->isChecked());
}

bool TMainForm::StoreOptions() {
    if (!optionsSaved())
        return true;
    ProfileFile& ini = optionsFile();
    const TTabbedNotebookDlg* settings = TabbedNotebookDlg;
    bool written = ini.writeString("Browser", "Pfad", settings->Edit1->text());
    for (const BooleanOption& option : kBooleanOptions) {
        if (!written)
            break;
        written = ini.writeString(option.section, option.key,
                                  booleanText((settings->*option.control)->isChecked()));
    }
    written = written && ini.writeString("Optionen", "Sichern", booleanText(optionsSaved()));
    if (!written)
        ShowFailure(QString("Kann nicht nach %1 schreiben").arg(kOptionsFileName));
    return written;
}

void TMainForm::Einstellungen1Click() {
    questions().execDialog(TabbedNotebookDlg);
}

void TMainForm::Optionenspeichern1Click() {
    QAction* item = action("Optionenspeichern1");
    item->setChecked(!item->isChecked());
}

void TMainForm::FormClose() {
    if (!IniFile)
        return;
    if (!IniFile->writeString("Optionen", "Sichern", booleanText(optionsSaved())))
        ShowFailure(QString("Kann nicht nach %1 schreiben").arg(kOptionsFileName));
    IniFile.reset();
}
