#include "help_engine.h"

namespace {

// The program ships no help file yet, and there is no viewer for one: every
// call fails, which the callers handle as a help engine that refused.
class MissingHelpEngine : public HelpEngine {
public:
    bool call(QWidget*, const QString&, unsigned, const QString&) override { return false; }
};

HelpEngine* installed = nullptr;

} // namespace

HelpEngine& HelpEngine::current() {
    static MissingHelpEngine missing;
    return installed ? *installed : missing;
}

void HelpEngine::install(HelpEngine* engine) {
    installed = engine;
}
