// The file tool bar and the element tool bar, built from tables.

#include "animate.h"
#include "button_pictures.h"
#include "main_form.h"
#include "mascot.h"

#include <QFrame>
#include <QResizeEvent>
#include <QToolButton>

namespace {

using M = TMainForm;

struct ButtonEntry {
    int left;
    int width;
    const char* name;
    const char* caption; // nullptr: picture only
    Picture picture;
    const char* hint; // nullptr: no tool-tip
    TMainForm::Handler handler;
};

constexpr int kButtonTop = 4;
constexpr int kButtonHeight = 25;
constexpr int kBarHeight = 33;

const ButtonEntry kFileButtons[] = {
    {8, 25, "SpeedButton1", nullptr, Picture::New, "Neu", &M::FileNew},
    {32, 25, "SpeedButton2", nullptr, Picture::Open, "Öffnen", &M::FileOpen},
    {56, 25, "SpeedButton3", nullptr, Picture::Save, "Speichern", &M::FileSave},
    {85, 25, "SpeedButton7", nullptr, Picture::Print, "Drucken", &M::FilePrint},
    {114, 25, "SpeedButton4", nullptr, Picture::Cut, "Ausschneiden", &M::EditCut},
    {138, 25, "SpeedButton5", nullptr, Picture::Copy, "Kopieren", &M::EditCopy},
    {162, 25, "SpeedButton6", nullptr, Picture::Paste, "Einfügen", &M::EditPaste},
    {191, 25, "SpeedButton18", nullptr, Picture::Preview, "Dokumentvorschau",
     &M::Dokumentvorschau1Click},
    {220, 25, "SpeedButton21", nullptr, Picture::Wizard, "Homepage Assistent",
     &M::HomepageAssistent1Click},
    {244, 25, "SpeedButton23", nullptr, Picture::Tips, "Tips zeigen", &M::Tipszeigen1Click},
    {273, 25, "SpeedButton8", nullptr, Picture::Help, "Hilfeinhalt", &M::HelpContents},
};

const ButtonEntry kElementButtons[] = {
    {8, 65, "SpeedButton9", "Überschrift", Picture::None, nullptr, &M::SpeedButton9Click},
    {72, 49, "SpeedButton10", "Balken", Picture::None, nullptr, &M::Balken1Click},
    {128, 81, "SpeedButton11", "Zeilenumbruch", Picture::None, nullptr, &M::Zeilenumbruch1Click},
    {208, 33, "SpeedButton12", "<P>", Picture::None, "neuer Paragraph", &M::Paragraph1Click},
    {248, 49, "SpeedButton13", "Bild", Picture::Image, nullptr, &M::Bild1Click},
    {296, 57, "SpeedButton14", "Anker", Picture::Anchor, nullptr, &M::Anker1Click},
    {352, 57, "SpeedButton15", "Link", Picture::Link, nullptr, &M::Link1Click},
    {416, 25, "SpeedButton16", nullptr, Picture::Bold, "fett", &M::fett1Click},
    {440, 25, "SpeedButton17", nullptr, Picture::Italic, "kursiv", &M::kursiv1Click},
    {472, 25, "SpeedButton20", nullptr, Picture::ListItem, "Listeneintrag",
     &M::Listeneintrag1Click},
    {504, 65, "SpeedButton22", "Tabelle", Picture::Table, "Tabelle einfügen", &M::Tabelle1Click},
};

// A tool bar panel whose child Panel5 (if any) stays at its right end.
class ToolBarPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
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

QToolButton* speedButton(const ButtonEntry& entry, QWidget* panel) {
    auto* button = new QToolButton(panel);
    button->setObjectName(entry.name);
    button->setGeometry(entry.left, kButtonTop, entry.width, kButtonHeight);
    button->setFocusPolicy(Qt::NoFocus);
    if (entry.picture != Picture::None) {
        button->setIcon(buttonIcon(entry.picture));
        button->setIconSize(QSize(16, 16));
    }
    if (entry.caption) {
        button->setText(entry.caption);
        button->setToolButtonStyle(entry.picture == Picture::None ? Qt::ToolButtonTextOnly
                                                                  : Qt::ToolButtonTextBesideIcon);
    }
    if (entry.hint)
        button->setToolTip(entry.hint);
    return button;
}

} // namespace

void TMainForm::buildToolBars() {
    QFont bold = font();
    QFont regular = font();
    regular.setBold(false);

    SpeedBar = toolBarPanel("SpeedBar", bold, this);
    for (const ButtonEntry& entry : kFileButtons)
        connect(speedButton(entry, SpeedBar), &QToolButton::clicked, this,
                [this, h = entry.handler] { run(h); });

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
    for (const ButtonEntry& entry : kElementButtons)
        connect(speedButton(entry, Panel3), &QToolButton::clicked, this,
                [this, h = entry.handler] { run(h); });
}
