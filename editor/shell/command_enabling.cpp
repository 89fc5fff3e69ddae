// Which commands need a document window.

#include "main_form.h"
#include "named_child.h"

#include <QAction>
#include <QFrame>
#include <QMenuBar>
#include <QToolButton>

namespace {

enum class Kind { MenuOrItem, Button, VisiblePanel };

struct EnablingEntry {
    Kind kind;
    std::initializer_list<const char*> names;
};

// In the order in which they are switched.
const EnablingEntry kDocumentCommands[] = {
    {Kind::MenuOrItem, {"EditMenu"}},
    {Kind::MenuOrItem, {"WindowArrangeItem", "WindowTileItem", "WindowCascadeItem"}},
    {Kind::MenuOrItem, {"Elemente1"}},
    {Kind::MenuOrItem, {"Search1"}},
    {Kind::MenuOrItem, {"Seiteprfen1"}},
    {Kind::MenuOrItem, {"FileSaveItem", "FileSaveAsItem", "FilePrintItem", "FilePrintSetupItem"}},
    {Kind::Button,
     {"SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6", "SpeedButton7"}},
    {Kind::VisiblePanel, {"Panel3"}},
    {Kind::MenuOrItem, {"Dokumentvorschau1"}},
    {Kind::Button, {"SpeedButton18"}},
};

} // namespace

void TMainForm::EnableTheMenu(bool enable) {
    for (const EnablingEntry& entry : kDocumentCommands) {
        for (const char* name : entry.names) {
            switch (entry.kind) {
            case Kind::MenuOrItem:
                if (QAction* item = action(name))
                    item->setEnabled(enable);
                break;
            case Kind::Button:
                if (auto* button = namedChild<QToolButton>(*this, name))
                    button->setEnabled(enable);
                break;
            case Kind::VisiblePanel:
                if (auto* panel = namedChild<QFrame>(*this, name))
                    panel->setVisible(enable);
                break;
            }
        }
    }
}
