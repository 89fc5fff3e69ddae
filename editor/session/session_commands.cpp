/*
 * Carries the list of open files from one run to the next through the options file, in both
 * directions only while the LastSession switch is on. With the switch off, a list stored earlier
 * stays untouched.
 */
#include "session_commands.h"

#include "document.h"
#include "document_form.h"
#include "document_windows.h"
#include "last_session.h"
#include "main_form.h"
#include "profile_file.h"
#include "settings.h"

#include <QFileInfo>

void keepLastSession(TMainForm& mainForm) {
    if (!mainForm.settings().isOn(Switch::LastSession))
        return;
    QStringList names;
    for (TForm1* document : mainForm.documents())
        if (!document->document()->isUntitled())
            names.append(document->document()->fileName());
    if (!storeSession(mainForm.optionsFile(), names))
        mainForm.ShowFailure("Kann nicht nach tagwr.ini schreiben");
}

void openLastSession(TMainForm& mainForm) {
    if (!mainForm.settings().isOn(Switch::LastSession))
        return;
    for (const QString& name : loadSession(mainForm.optionsFile().snapshot())) {
        // The open windows are looked up afresh for each name, so a file opened by an earlier turn
        // is passed over.
        if (!QFileInfo(name).isFile() || windowOfFile(mainForm.documents(), name))
            continue;
        mainForm.openFile(name);
    }
}
