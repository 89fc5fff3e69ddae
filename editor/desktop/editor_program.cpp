/*
 * Decides whether this start becomes the editor or passes its files to a running one. The command
 * line is read first, then the socket is tried under a lock, and only when nobody listens are the
 * application and its windows made. Files that later starts send arrive through the server's
 * signal and go to openHandedFiles; this start's own files are opened directly.
 */
#include "editor_program.h"

#include "application.h"
#include "command_line.h"
#include "file_drop.h"
#include "file_size_signal.h"
#include "main_form.h"
#include "single_instance.h"
#include "startup.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

// The pause between two looks at whether the modal dialog has closed.
constexpr int kModalPollMs = 200;

void bringToFront(TMainForm& mainForm, const QString& activationToken) {
    // On Wayland the token lets the compositor hand the focus over.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    // A minimized window is restored first, since raising it alone would not show it.
    if (mainForm.isMinimized())
        mainForm.showNormal();
    mainForm.raise();
    mainForm.activateWindow();
}

// The token the launcher gave this start for bringing a window to the front.
QString ownActivationToken() {
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return token.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : token;
}

} // namespace

void openHandedFiles(TMainForm& mainForm, const QStringList& files,
                     const QString& activationToken) {
    // Each timer shot calls this function again, so the wait repeats until no modal widget is
    // left. The main window is the timer's context, so a pending shot is dropped when the window
    // goes.
    if (QApplication::activeModalWidget()) {
        QPointer<TMainForm> later = &mainForm;
        QTimer::singleShot(kModalPollMs, &mainForm, [later, files, activationToken] {
            if (later)
                openHandedFiles(*later, files, activationToken);
        });
        return;
    }
    for (const QString& file : files)
        mainForm.openFile(file);
    bringToFront(mainForm, activationToken);
}

// The status is 0 after a delivery, 1 when the running editor does not answer, 2 for a refused
// option, and otherwise that of the message loop.
int runEditorProgram(int argc, char* argv[], const std::function<void(TMainForm&)>& started) {
    ignoreFileSizeSignal();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = parseCommandLine(arguments, QDir::currentPath());
    if (line.action != CommandLine::Action::Start) {
        std::fputs(line.text.toLocal8Bit().constData(),
                   line.action == CommandLine::Action::Print ? stdout : stderr);
        return line.exitStatus();
    }

    const QString socketPath = instanceSocketPath();
    std::unique_ptr<InstanceLock> lock;
    // With --new-instance the lock stays null, which further down also keeps this editor from
    // listening and taking the socket over from the first one.
    if (!line.newInstance) {
        // Taken before asking, so that the answer "nobody listens" still holds when this start
        // begins to listen.
        lock = std::make_unique<InstanceLock>(socketPath);
        switch (handFilesTo(socketPath, line.files, ownActivationToken())) {
        case Handover::Delivered:
            return 0;
        case Handover::NoAnswer:
            std::fputs("tagwr: Das laufende Tagwright antwortet nicht. \"tagwr --new-instance\" "
                       "startet ein eigenes.\n",
                       stderr);
            return 1;
        case Handover::NoEditor:
            break;
        }
    }

    // Qt sees no arguments of the command line: they are all the editor's,
    // and a file named like one of Qt's options stays a file.
    int qtArgc = 1;
    // QApplication keeps references to the count and the array, so both must live until exec()
    // returns.
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    setUpApplication(application);
    // The desktop entry the windows belong to (Wayland's app id).
    QGuiApplication::setDesktopFileName("tagwright");
    InstanceServer server;
    // Released only after listen(), so that a start waiting for the lock finds the socket in use.
    // Requests that come in before exec() wait for the message loop.
    if (lock) {
        server.listen(socketPath);
        lock->release();
    }
    // Declared after the application and the server and therefore destroyed before them. As the
    // context of the connection below, the window also ends it, so the lambda is not called with a
    // dead pointer.
    std::unique_ptr<TMainForm> main(createEditorWindows());
    new FileDrop(main.get());
    QObject::connect(&server, &InstanceServer::filesArrived, main.get(),
                     [&main](const QStringList& files, const QString& token) {
                         openHandedFiles(*main, files, token);
                     });
    main->show();
    for (const QString& file : line.files)
        main->openFile(file);
    if (started)
        started(*main);
    return QApplication::exec();
}
