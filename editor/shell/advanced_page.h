#pragma once
// The page "&Erweitert" of the settings dialog: the options beyond the
// original program. It is built from the rows of the settings that have a
// caption, a check box for each switch and a list for each choice, and edits
// the settings object the moment a control changes.

#include "settings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

class AdvancedPage : public QWidget {
    Q_OBJECT
public:
    AdvancedPage(Settings& settings, QWidget* parent = nullptr);

    // The control of an option; null for an option of another page. Each
    // control's object name is its key in the options file.
    QCheckBox* switchBox(Switch which) const;
    QComboBox* choiceBox(Choice which) const;

private:
    void showSettings();

    Settings& settings_;
    std::vector<std::pair<Switch, QCheckBox*>> switchBoxes_;
    std::vector<std::pair<Choice, QComboBox*>> choiceBoxes_;
};
