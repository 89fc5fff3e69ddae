#pragma once
// A distribution disk and a drive C: in a temporary directory, the run-wide
// state pointing at them, and a status window that records its progress
// messages before handling them.

#include "install_state.h"
#include "scripted_questions.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class Window;

struct ProgressMessage {
    int percentage;
    QString copyLine;
    QString targetLine;
};

// The installer's waits as short as the windows allow, for the tests.
void useShortWaits();

class InstallerFixture {
public:
    // Target path C:\APP\ (the directory itself is not made).
    InstallerFixture();
    ~InstallerFixture();

    QString diskPath(const QString& name) const { return disk_ + QLatin1Char('/') + name; }
    QString drivePath(const QString& relative) const {
        return drive_ + QLatin1Char('/') + relative;
    }
    void writeDiskFile(const QString& name, const QByteArray& bytes) const;
    void writeIni(const QByteArray& text) const; // cp1252 bytes
    static QByteArray readFile(const QString& path);
    static void writeFile(const QString& path, const QByteArray& bytes);
    // Bytes of the given length that do not repeat in short cycles.
    static QByteArray sample(int length, unsigned seed = 1);

    Window* status() const { return status_; }
    ScriptedQuestions answers;
    QList<ProgressMessage> progress;
    QStringList boxTexts() const;

private:
    QTemporaryDir dir_;
    QString disk_;
    QString drive_;
    Window* status_ = nullptr;
};
