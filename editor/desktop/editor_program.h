#pragma once
// The editor's main(): the command line, the hand-over to an editor already
// running on this display, and the start of a new one.

#include <QStringList>
#include <functional>

class TMainForm;

// Runs the editor program and returns its exit status. `started`, when
// given, is called once the main window is shown and the command line's
// files are open, before the message loop runs (benchmarks and test probes
// watch the editor through it).
int runEditorProgram(int argc, char* argv[],
                     const std::function<void(TMainForm&)>& started = {});

// Opens files handed over by another start of the program, as "&Öffnen..."
// opens them, and brings the main window to the front. Waits for an open
// modal dialog to close first, so that no command is cut into.
void openHandedFiles(TMainForm& mainForm, const QStringList& files,
                     const QString& activationToken = {});
