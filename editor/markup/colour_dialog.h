#pragma once
// The colour dialog of the colour commands: Qt's colour dialog with its
// custom colours and a help button. It opens on the colour chosen last
// during the run, black at first, and keeps its custom colours between uses.

#include <QColorDialog>
#include <optional>

class TMainForm;

class TColorDialog : public QColorDialog {
    Q_OBJECT
public:
    explicit TColorDialog(TMainForm* mainForm);

    // Runs the dialog modally: the colour chosen, or nothing when it was
    // cancelled (which changes nothing).
    std::optional<QColor> Execute();

    // The colour the dialog opens on.
    QColor lastColour() const { return chosen_; }

private:
    TMainForm* mainForm_;
    QColor chosen_ = Qt::black;
};
