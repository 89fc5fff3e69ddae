/*
 * Builds check boxes and lists from the option rows and keeps them in step with the settings
 * object both ways. A change in a control goes straight to setOn() or setChoice(); the changed()
 * signal of the settings runs showSettings(), which writes the values back into the controls. The
 * two box lists tie each option to its control.
 */
#include "advanced_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

AdvancedPage::AdvancedPage(Settings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    setObjectName(kAdvancedSection);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);

    // One column: the captions are long, and the page is only as wide as
    // the original dialog.
    auto* switches = new QVBoxLayout;
    switches->setSpacing(2);
    for (const SwitchRow& row : switchRows()) {
        if (!row.caption)
            continue;
        auto* box = new QCheckBox(row.caption, this);
        box->setObjectName(row.key);
        switches->addWidget(box);
        switchBoxes_.emplace_back(row.which, box);
        // The option is captured by value, since row is gone when the box is toggled later.
        connect(box, &QCheckBox::toggled, this,
                [this, which = row.which](bool on) { settings_.setOn(which, on); });
    }
    column->addLayout(switches);

    auto* choices = new QFormLayout;
    choices->setContentsMargins(0, 12, 0, 0);
    choices->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    for (const ChoiceRow& row : choiceRows()) {
        auto* box = new QComboBox(this);
        box->setObjectName(row.key);
        // An item's position is the value stored: picking the third entry calls setChoice() with
        // 2. The order of row.values therefore has to match the meaning of the numbers.
        for (const ChoiceValue& value : row.values)
            box->addItem(value.label);
        choices->addRow(row.caption, box);
        choiceBoxes_.emplace_back(row.which, box);
        // Connected only after the items are in, because the first addItem() moves the index from
        // -1 to 0 and would otherwise write 0 into the settings.
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, which = row.which](int index) { settings_.setChoice(which, index); });
    }
    column->addLayout(choices);
    column->addStretch(1);

    showSettings();
    connect(&settings_, &Settings::changed, this, &AdvancedPage::showSettings);
}

QCheckBox* AdvancedPage::switchBox(Switch which) const {
    for (const auto& [option, box] : switchBoxes_)
        if (option == which)
            return box;
    return nullptr;
}

QComboBox* AdvancedPage::choiceBox(Choice which) const {
    for (const auto& [option, box] : choiceBoxes_)
        if (option == which)
            return box;
    return nullptr;
}

// Setting a control to the value it already shows emits no signal, which keeps the exchange with
// the settings from going round in circles.
void AdvancedPage::showSettings() {
    for (const auto& [which, box] : switchBoxes_)
        box->setChecked(settings_.isOn(which));
    for (const auto& [which, box] : choiceBoxes_)
        box->setCurrentIndex(settings_.choice(which));
}
