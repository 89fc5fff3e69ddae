#include "install_state.h"

namespace {
InstallState state;
}

InstallState& installState() {
    return state;
}

void resetInstallState() {
    state = InstallState();
}
