/*
 * Gives each installer test a temporary disk and drive C:, with INSTALL_DRIVE_C and the run-wide
 * install state pointing at them. Progress messages sent to the status window pass through
 * recordingProcedure, which adds them to the fixture's list and hands them on to STATUSWNDPROC.
 * The window procedure finds the fixture through one file-level pointer, so only one fixture may
 * exist at a time. The constructor resets the shared state before filling it, and the destructor
 * resets it again for the next test.
 */
#include "installer_fixture.h"

#include "status_window.h"
#include "window_system.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

InstallerFixture* current = nullptr;
const QString recordingClass = QStringLiteral("RecordingStatus");

LRESULT recordingProcedure(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    // The two text lines are taken from the shared state, not from the message, so they must be
    // read before STATUSWNDPROC runs.
    if (message == WM_USER + 1 && current) {
        const InstallState& state = installState();
        current->progress.append({wParam, state.copyLine, state.targetLine});
    }
    return STATUSWNDPROC(window, message, wParam, lParam);
}

} // namespace

InstallerFixture::InstallerFixture() {
    current = this;
    disk_ = dir_.filePath("disk");
    drive_ = dir_.filePath("drive_c");
    QDir().mkpath(disk_);
    QDir().mkpath(drive_);
    qputenv("INSTALL_DRIVE_C", QFile::encodeName(drive_));
    qunsetenv("INSTALL_WINDIR");
    ResetMessageLoop();
    resetInstallState();
    InstallState& state = installState();
    state.sourceDirectory = disk_ + QLatin1Char('/');
    state.iniPath = diskPath("INSTALL.INI");
    state.windowsDirectory = QStringLiteral("C:\\WINDOWS\\");
    state.systemDirectory = QStringLiteral("C:\\WINDOWS\\SYSTEM\\");
    state.targetDrive = QStringLiteral("C:");
    state.targetDirectory = QStringLiteral("\\APP\\");
    state.lineHeight = 16;
    state.firstPaint = false;
    useShortWaits();
    if (!IsClassRegistered(recordingClass))
        RegisterClass({recordingClass, recordingProcedure, false});
    status_ = CreateWindow(recordingClass, QStringLiteral("FAKE"), nullptr, 0, 0, 360,
                           8 * state.lineHeight + 10);
    state.statusWindow = status_;
}

InstallerFixture::~InstallerFixture() {
    delete status_;
    resetInstallState();
    current = nullptr;
}

void InstallerFixture::writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray InstallerFixture::readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void InstallerFixture::writeDiskFile(const QString& name, const QByteArray& bytes) const {
    writeFile(diskPath(name), bytes);
}

void InstallerFixture::writeIni(const QByteArray& text) const {
    writeFile(installState().iniPath, text);
}

QByteArray InstallerFixture::sample(int length, unsigned seed) {
    QByteArray bytes(length, Qt::Uninitialized);
    std::uint32_t x = seed * 2654435761u + 1;
    for (int i = 0; i < length; ++i) {
        // The unsigned arithmetic wraps at 32 bits. The low bits of such a generator repeat in
        // short cycles, so the top byte is taken. Equal length and seed give equal bytes.
        x = x * 1664525u + 1013904223u;
        bytes[i] = char(x >> 24);
    }
    return bytes;
}

QStringList InstallerFixture::boxTexts() const {
    QStringList texts;
    for (const MessageBoxRequest& box : answers.boxes)
        texts.append(box.text);
    return texts;
}

void useShortWaits() {
    // Long enough for the windows to repaint, without a second and a half.
    installerTiming().finalWaitMs = 20;
}
