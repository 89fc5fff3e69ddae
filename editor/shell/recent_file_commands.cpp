// The files opened or saved last, listed in the "&Datei" menu before
// "&Beenden" and kept in tagwr.ini.

#include "main_form.h"
#include "named_child.h"
#include "profile_file.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

const char kEntryName[] = "RecentFile%1";
const char kSeparatorName[] = "RecentFilesEnd";

} // namespace

void TMainForm::rememberFile(const QString& fileName) {
    if (recentFiles_.add(fileName))
        storeRecentFiles();
}

void TMainForm::forgetFile(const QString& fileName) {
    if (recentFiles_.remove(fileName))
        storeRecentFiles();
}

void TMainForm::storeRecentFiles() {
    if (!recentFiles_.store(optionsFile()))
        ShowFailure("Kann nicht nach tagwr.ini schreiben");
    showRecentFiles();
}

void TMainForm::showRecentFiles() {
    auto* menu = namedChild<QMenu>(*menuBar(), "FileMenu");
    QAction* exit = action("FileExitItem");
    if (!menu || !exit)
        return;
    for (QAction* item : menu->actions())
        if (item->objectName().startsWith("RecentFile"))
            delete item;
    const QStringList& names = recentFiles_.names();
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QAction(RecentFiles::menuCaption(i, names[i]), menu);
        item->setObjectName(QString(kEntryName).arg(i + 1));
        connect(item, &QAction::triggered, this, [this, i] { openRecentFile(i); });
        menu->insertAction(exit, item);
    }
    if (!names.isEmpty()) {
        QAction* separator = menu->insertSeparator(exit);
        separator->setObjectName(kSeparatorName);
    }
}

void TMainForm::openRecentFile(int index) {
    if (index < 0 || index >= recentFiles_.names().size())
        return;
    const QString fileName = recentFiles_.names()[index];
    // One that is gone leaves the list; one that could not be read this
    // time (no rights, say) stays in it.
    if (!openFile(fileName) && !QFileInfo::exists(fileName))
        forgetFile(fileName);
}
