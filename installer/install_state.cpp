/*
 * Holds the run's single state and timing objects; resetting replaces only the state.
 */
#include "install_state.h"

namespace {
InstallState state;
}

InstallState& installState() {
    return state;
}

InstallerTiming& installerTiming() {
    static InstallerTiming timing;
    return timing;
}

void resetInstallState() {
    state = InstallState();
}
