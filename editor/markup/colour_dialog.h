#pragma once
// The colour dialog of the colour commands: Qt's colour dialog with its
// custom colours and a help button. It opens on the colour chosen last
// during the run, black at first, and keeps its custom colours between uses.

#include <QColorDialog>
#include <optional>

class HelpCall;

// What a colour is chosen for; the dialog's help shows that command's topic.
enum class ColourPurpose { FontColour, HexValue };

class TColorDialog : public QColorDialog {
    Q_OBJECT
public:
    TColorDialog(QWidget* parent, HelpCall& help);

    // Runs the dialog modally: the colour chosen, or nothing when it was
    // cancelled (which changes nothing).
    std::optional<QColor> Execute(ColourPurpose purpose);

    // The colour the dialog opens on.
    QColor lastColour() const { return chosen_; }

private:
    HelpCall& help_;
    QColor chosen_ = Qt::black;
    ColourPurpose purpose_ = ColourPurpose::FontColour;
};
