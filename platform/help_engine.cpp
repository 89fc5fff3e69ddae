#include "help_engine.h"

#include "help_viewer.h"
#include "modal_questions.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QWidget>

namespace {

HelpEngine* installed = nullptr;

// The entry of the directory named like the file, without regard to case.
QString findWithoutCase(const QString& directory, const QString& fileName) {
    const QDir dir(directory);
    if (dir.exists(fileName) && QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Readable);
    for (const QString& entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

} // namespace

QString help::jumpTarget(const QString& macro) {
    static const QRegularExpression jumpId(
        R"re(^\s*JumpID\s*\(\s*"\s*"\s*,\s*"([^"]+)"\s*\)\s*$)re",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = jumpId.match(macro);
    return match.hasMatch() ? match.captured(1) : QString();
}

HelpEngine& HelpEngine::current() {
    // Never destroyed: when the program ends through exit() (the display went
    // away), the help window must not be torn down after the libraries it
    // uses have gone. A normal end has closed it with its owner before.
    static QtHelpEngine* const programs = new QtHelpEngine;
    return installed ? *installed : *programs;
}

void HelpEngine::install(HelpEngine* engine) {
    installed = engine;
}

QtHelpEngine::QtHelpEngine(const QString& directory) : directory_(directory) {}

QStringList QtHelpEngine::searchFolders() const {
    if (!directory_.isEmpty())
        return {directory_};
    // Beside the program (the build, the distribution disk), then where an
    // installation puts it: PREFIX/share/tagwright for PREFIX/bin/tagwr.
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir::cleanPath(program + "/../share/tagwright")};
}

QtHelpEngine::~QtHelpEngine() {
    delete viewer_.data();
}

HelpViewer* QtHelpEngine::viewer() const {
    return static_cast<HelpViewer*>(viewer_.data());
}

bool QtHelpEngine::call(QWidget* owner, const QString& helpFile, unsigned command,
                        const QString& data) {
    HelpViewer* viewer = openViewer(owner, helpFile);
    if (!viewer)
        return false;
    switch (command) {
    case help::Contents:
        viewer->showContents();
        return true;
    case help::HelpOnHelp:
        return viewer->showTopic(help::HelpOnHelpTopic);
    case help::PartialKey:
        viewer->showIndex(data);
        return true;
    case help::Command: {
        const QString id = help::jumpTarget(data);
        if (id.isEmpty())
            return false;
        if (viewer->showTopic(id))
            return true;
        viewer->showIndex(id);
        return false;
    }
    default:
        return false;
    }
}

HelpViewer* QtHelpEngine::openViewer(QWidget* owner, const QString& helpFile) {
    QString path;
    for (const QString& directory : searchFolders()) {
        path = findWithoutCase(directory, helpFile);
        if (!path.isEmpty())
            break;
    }
    if (viewer_ && viewerFile_ == path)
        return viewer();
    delete viewer_.data();
    if (path.isEmpty()) {
        reportFailure(owner, QString("Die Hilfedatei %1 wurde nicht gefunden.").arg(helpFile));
        return nullptr;
    }
    QString failure;
    std::unique_ptr<HelpViewer> viewer = HelpViewer::open(path, failure);
    if (!viewer) {
        reportFailure(owner, failure);
        return nullptr;
    }
    // The help window is a window of its own, not held above the owner, but
    // it closes with the owner's window.
    HelpViewer* opened = viewer.release();
    viewer_ = opened;
    viewerFile_ = path;
    QObject* lifetime =
        owner ? static_cast<QObject*>(owner->window()) : QCoreApplication::instance();
    QObject::connect(lifetime, &QObject::destroyed, opened, [opened] { delete opened; });
    return opened;
}

void QtHelpEngine::reportFailure(QWidget* owner, const QString& text) const {
    questions().messageBox(
        owner, {QCoreApplication::applicationName(), text, BoxIcon::Exclamation, BoxButtons::Ok});
}
