#pragma once
// Editor programs started as processes of their own by the desktop tests,
// with this test's home and XDG folders: the real `tagwr` and the probe (the
// same program, printing what it shows; see probe_editor.cpp).

#include <QProcess>
#include <QStringList>
#include <QTest>
#include <csignal>

constexpr int kPatienceMs = 20000;

struct Finished {
    int exitStatus = -1;
    QByteArray output;
    QByteArray errors;
};

// Runs the program to its end (processing this program's events meanwhile,
// so an editor of this process can answer it).
inline Finished runToEnd(const QString& program, const QStringList& arguments,
                         const QString& folder = {}, const QStringList& environment = {}) {
    QProcess process;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : environment)
        variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
    process.setProcessEnvironment(variables);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Finished finished;
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kPatienceMs)) {
        process.kill();
        process.waitForFinished();
        return finished;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        finished.exitStatus = process.exitCode();
    finished.output = process.readAllStandardOutput();
    finished.errors = process.readAllStandardError();
    return finished;
}

// A running probe whose printed lines the test waits for.
class Probe {
public:
    explicit Probe(const QStringList& arguments, const QString& folder = {}) {
        process_.setProgram(PROBE_EDITOR);
        process_.setArguments(arguments);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!folder.isEmpty())
            process_.setWorkingDirectory(folder);
        process_.start();
    }
    ~Probe() { kill(); }

    // Waits until the probe has printed the line.
    bool saw(const QString& line) {
        return QTest::qWaitFor(
            [&] {
                lines_ += QString::fromUtf8(process_.readAllStandardOutput());
                return lines_.split('\n').contains(line);
            },
            kPatienceMs);
    }
    QString lines() {
        lines_ += QString::fromUtf8(process_.readAllStandardOutput());
        return lines_;
    }
    bool running() const { return process_.state() == QProcess::Running; }
    qint64 pid() const { return process_.processId(); }

    void kill() {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(process_.processId()), SIGKILL);
        process_.waitForFinished(kPatienceMs);
    }

private:
    QProcess process_;
    QString lines_;
};
