// The file tool bar and the element tool bar, built from the buttons the
// shell and the features registered.

#include "animate.h"
#include "command_button.h"
#include "command_registry.h"
#include "main_form.h"
#include "mascot.h"

#include <QFrame>
#include <QResizeEvent>
#include <algorithm>

namespace {

// Panel5 is made two pixels lower, 33 - 2 = 31, so that it fits between the one-pixel frame lines
// at the top and bottom of the bar.
constexpr int kBarHeight = 33;

// A tool bar panel whose child Panel5 (if any) stays at its right end.
class ToolBarPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        // The child is looked up by name at each resize, so a bar without one, such as Panel3,
        // needs no special case. In a bar 800 wide with a frame of 1, a child 61 wide goes to x =
        // 800 - 61 - 1 = 738.
        if (auto* right = findChild<QWidget*>("Panel5", Qt::FindDirectChildrenOnly))
            right->move(width() - right->width() - frameWidth(), frameWidth());
    }
};

QFrame* toolBarPanel(const char* name, const QFont& font, QWidget* parent) {
    auto* panel = new ToolBarPanel(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedHeight(kBarHeight);
    panel->setFont(font);
    return panel;
}

} // namespace

void TMainForm::buildToolBars() {
    QFont bold = font();
    QFont regular = font();
    regular.setBold(false);

    SpeedBar = toolBarPanel("SpeedBar", bold, this);
    // addButtons picks the rows by the bar's object name, so the name has to be set before this
    // call. Panel5 is created after the buttons and therefore lies above them where a narrow bar
    // makes them overlap.
    addButtons(SpeedBar);

    Panel5 = new QFrame(SpeedBar);
    Panel5->setObjectName("Panel5");
    Panel5->setFrameStyle(QFrame::NoFrame);
    Panel5->resize(61, kBarHeight - 2);
    auto* bevel = new QFrame(Panel5);
    bevel->setObjectName("Bevel1");
    bevel->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    bevel->setGeometry(0, 3, 17, 25);
    Animated1 = new TAnimated(Panel5);
    Animated1->setObjectName("Animated1");
    Animated1->move(24, 0);
    loadMascot(Animated1);
    Animated1->setToolTip("...das ist \"Flitz\"!");

    Panel3 = toolBarPanel("Panel3", regular, this);
    addButtons(Panel3);
}

// The bar's registered buttons, left to right.
void TMainForm::addButtons(QFrame* bar) {
    std::vector<ButtonRow> rows;
    for (const ButtonRow& row : commands_->buttons())
        if (bar->objectName() == QLatin1String(row.bar))
            rows.push_back(row);
    // Buttons with the same left come in no fixed order, because std::sort is not stable.
    std::sort(rows.begin(), rows.end(),
              [](const ButtonRow& a, const ButtonRow& b) { return a.left < b.left; });
    for (const ButtonRow& row : rows)
        new CommandButton(row, commands_->action(row.command), bar);
}
