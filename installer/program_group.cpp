/*
 * Turns the group name in the install state and the keys of the group files section into command
 * texts and sends them to a service one after another. The keys are all checked before the first
 * command goes out. The group commands come before the items, because an item command names no
 * group and relies on the one created just before.
 */
#include "program_group.h"

#include "dos_drives.h"
#include "install_state.h"
#include "messages.h"
#include "program_group_service.h"
#include "setup_description.h"
#include "shared_operations.h"
#include "window_system.h"

namespace {

// The value's fields are caption, icon and icon number. With target C:\TEXT\, key A.EXE and fields
// Editor and A.ICO the result is [AddItem(C:\TEXT\A.EXE,Editor,C:\TEXT\A.ICO,0)]. Without an icon
// field the command ends after the caption.
QString itemCommand(const QString& key, const QString& value) {
    const InstallState& state = installState();
    const QString target = state.targetDrive + state.targetDirectory;
    const QStringList fields = SplitFields(value);
    QStringList arguments = {target + key, fields.value(0)};
    if (fields.size() >= 2) {
        const QString icon = fields[1];
        // A backslash marks an icon that brings its own path; a bare name is looked for in the
        // target directory.
        arguments.append(icon.contains(QLatin1Char('\\')) ? icon : target + icon);
        arguments.append(fields.size() > 2 ? fields[2] : QStringLiteral("0"));
    }
    // Quoted one by one before joining, so that a comma inside a caption does not split it.
    for (QString& argument : arguments)
        argument = DdeArgument(argument);
    return QStringLiteral("[AddItem(%1)]").arg(arguments.join(QLatin1Char(',')));
}

// Every item must name a file inside the target directory.
bool itemsStayInside(const QStringList& keys) {
    for (const QString& key : keys)
        if (dos::leadsOutside(key)) {
            ShowErrorMessage(IDS_GROUP_NAME_OUTSIDE, key);
            return false;
        }
    return true;
}

} // namespace

QStringList ProgramGroupCommands() {
    const InstallState& state = installState();
    const QString group = DdeArgument(state.groupName);
    QStringList commands = {
        QStringLiteral("[CreateGroup(%1)]").arg(group),
        QStringLiteral("[ShowGroup(%1,1)]").arg(group),
    };
    for (const QString& key : ReadSetupKeys(state.iniPath, sectionGroupFiles).names)
        commands.append(
            itemCommand(key, ReadSetupValue(state.iniPath, sectionGroupFiles, key, {}, 253)));
    return commands;
}

int CreateProgramGroup(Window* client, ProgramGroupService& service) {
    const InstallState& state = installState();
    // Checked up front so that a bad key does not leave a half-filled group.
    if (!itemsStayInside(ReadSetupKeys(state.iniPath, sectionGroupFiles).names))
        return 0;
    const QStringList commands = ProgramGroupCommands();
    int result = 1;
    // The first failure ends the loop; commands already carried out are not taken back.
    for (qsizetype i = 0; result && i < commands.size(); ++i) {
        if (!service.execute(commands[i])) {
            ShowErrorMessage(IDS_GROUP_NOT_WRITTEN);
            result = 0;
        }
        // Waiting messages go through after each of the two group commands.
        if (i < 2)
            PumpMessage();
    }
    PumpMessage();
    SetActiveWindow(client);
    return result;
}

// The service lives until the inner call has returned, so its reference stays valid throughout.
int CreateProgramGroup(Window* client) {
    const auto service = MakeProgramGroupService();
    return CreateProgramGroup(client, *service);
}
