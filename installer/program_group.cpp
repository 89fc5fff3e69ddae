#include "program_group.h"

#include "install_state.h"
#include "messages.h"
#include "program_group_service.h"
#include "setup_description.h"
#include "shared_operations.h"
#include "window_system.h"

namespace {

QString itemCommand(const QString& key, const QString& value) {
    const InstallState& state = installState();
    const QString target = state.targetDrive + state.targetDirectory;
    const QStringList fields = SplitFields(value);
    const QString program = target + key;
    const QString caption = fields.value(0);
    if (fields.size() < 2)
        return QStringLiteral("[AddItem(%1,%2)]").arg(program, caption);
    QString icon = fields[1];
    if (!icon.contains(QLatin1Char('\\')))
        icon = target + icon;
    const QString index = fields.size() > 2 ? fields[2] : QStringLiteral("0");
    return QStringLiteral("[AddItem(%1,%2,%3,%4)]").arg(program, caption, icon, index);
}

} // namespace

QStringList ProgramGroupCommands() {
    const InstallState& state = installState();
    QStringList commands = {
        QStringLiteral("[CreateGroup(%1)]").arg(state.groupName),
        QStringLiteral("[ShowGroup(%1,1)]").arg(state.groupName),
    };
    for (const QString& key : ReadSetupKeys(state.iniPath, sectionGroupFiles).names)
        commands.append(
            itemCommand(key, ReadSetupValue(state.iniPath, sectionGroupFiles, key, {}, 253)));
    return commands;
}

void CreateProgramGroup(Window* client, ProgramGroupService& service) {
    const QStringList commands = ProgramGroupCommands();
    for (qsizetype i = 0; i < commands.size(); ++i) {
        service.execute(commands[i]);
        // Waiting messages go through after each of the two group commands.
        if (i < 2)
            PumpMessage();
    }
    PumpMessage();
    SetActiveWindow(client);
}

void CreateProgramGroup(Window* client) {
    const auto service = MakeProgramGroupService();
    CreateProgramGroup(client, *service);
}
