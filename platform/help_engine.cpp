#include "help_engine.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The program ships no help file yet, and there is no viewer for one: every
// call fails, which the callers handle as a help engine that refused.
class FileHelpEngine : public HelpEngine {
public:
    bool call(QWidget*, const QString&, unsigned, const QString&) override { return false; }
};

HelpEngine* installed = nullptr;

} // namespace

QString findHelpFile(const QString& helpFile) {
    const QDir dir(QCoreApplication::applicationDirPath());
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(helpFile, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

HelpEngine& HelpEngine::current() {
    static FileHelpEngine fileEngine;
    return installed ? *installed : fileEngine;
}

void HelpEngine::install(HelpEngine* engine) {
    installed = engine;
}
