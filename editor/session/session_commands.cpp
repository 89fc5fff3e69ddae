/*
 * Stores the names of the open files and reopens them later, both only while the LastSession
 * switch is on.
 */
#include "session_commands.h"

#include "last_session.h"
#include "profile_file.h"
#include "seams.h"
#include "settings.h"

#include <QFileInfo>

std::optional<QString> keepLastSession(const Settings& settings, const DocumentArea& documents,
                                       ProfileFile& options) {
    // With the switch off nothing is written here, so a list stored earlier is left as it was.
    if (!settings.isOn(Switch::LastSession))
        return std::nullopt;
    if (!storeSession(options, documents.openFiles()))
        return QString("Kann nicht nach tagwr.ini schreiben");
    return std::nullopt;
}

void openLastSession(const Settings& settings, DocumentArea& documents,
                     const ProfileFile& options) {
    if (!settings.isOn(Switch::LastSession))
        return;
    for (const QString& name : loadSession(options.snapshot())) {
        // A directory fails isFile() too and is skipped like a vanished file.
        if (!QFileInfo(name).isFile() || documents.isOpen(name))
            continue;
        documents.openFile(name);
    }
}
