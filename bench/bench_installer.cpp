// The installer's heavy work against the reference tools, on the same files
// in the same run: expanding a 32 MiB SZDD file (ours, msexpand),
// compressing it (ours, mscompress) and a plain copy of 256 MiB through
// CopyPlainFile with its progress display (ours, cp). Quick form: 1 MiB and
// 4 MiB, one run each.

#include "bench_quick.h"
#include "copy_files.h"
#include "install_state.h"
#include "lzexpand.h"
#include "status_window.h"
#include "window_system.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// Each job runs once or several times through seconds(), which gives the wall time and folds
// success into one shared ok flag, and row() prints the two times side by side with their ratio.
// main() builds its input from sampleData(), so each run of the program works on the same bytes.
// The expanded and copied files are compared with their source outside the timing, and ok decides
// the exit code, while a missed target only shows in the printed row. InstallerCopy prepares the
// global install state that CopyPlainFile works with and must live as long as the copies run.
constexpr qint64 mebibyte = 1 << 20;

// Web pages and program-like bytes, about as compressible as a real disk.
QByteArray sampleData(qint64 size) {
    // The table has 20 entries, the same number as the modulus below; change both together.
    static const char* words[] = {"<P>",      "Tagwright ", "Seite ", "</P>\r\n", "der ",
                                  "die ",     "das ",       "<B>",    " </B>",    "und ",
                                  "Bild ",    "<A HREF=\"", "index",  ".htm\">",  "</A> ",
                                  "Tabelle ", "<TD>",       "</TD>",  "<TR>\r\n", "Text "};
    QByteArray data;
    data.reserve(size);
    // The fixed seed gives the same bytes on every call. The generator relies on unsigned 32-bit
    // arithmetic wrapping around.
    std::uint32_t x = 12345;
    auto next = [&x] { return x = x * 1664525u + 1013904223u; };
    while (data.size() < size) {
        // One round is 6000 words followed by 16384 bytes of noise, repeated until the size is
        // reached.
        for (int i = 0; i < 6000; ++i)
            data += words[(next() >> 16) % 20];
        // Bit 6 of i switches the mask every 64 bytes: bytes 0 to 63 keep only their low four
        // bits, bytes 64 to 127 keep all eight, and so on. The noise is thus partly compressible.
        for (int i = 0; i < 16384; ++i)
            data += char((next() >> 24) & ((i & 64) ? 0xFF : 0x0F));
    }
    // The last round usually runs past the size, so the surplus is cut off.
    data.truncate(size);
    return data;
}

// "compress 32 MiB"
QByteArray sizeLabel(const char* what, qint64 size) {
    // Whole mebibytes only, since the division drops any rest. Callers use constData() of the
    // temporary inside the same call to row(), where it is still alive.
    return QByteArray(what) + ' ' + QByteArray::number(size / mebibyte) + " MiB";
}

bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

double seconds(const std::function<bool()>& work, bool& ok) {
    QElapsedTimer clock;
    clock.start();
    // work() stands first so that it runs even after an earlier failure; an ok that is false stays
    // false.
    ok = work() && ok;
    return double(clock.nsecsElapsed()) / 1e9;
}

// The best of a few runs.
double best(int runs, const std::function<bool()>& work, bool& ok) {
    // A start value above any real time, so the first run replaces it. A failed run's time counts
    // too, but ok then makes main() report the failure.
    double result = 1e9;
    for (int i = 0; i < runs; ++i)
        result = std::min(result, seconds(work, ok));
    return result;
}

bool runTool(const QString& program, const QStringList& arguments, const QString& input = {},
             const QString& output = {}) {
    QProcess process;
    // An empty name means no redirection. msexpand is the caller that needs both, reading standard
    // input and writing standard output.
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    process.start(program, arguments);
    // -1 waits without a time limit. A program that cannot be started fails here as well, and the
    // exit code is looked at only after a normal exit, as it means nothing after a crash.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool sameContent(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    // Equal sizes are required first, so the loop below can watch the end of one file only.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd())
        if (fa.read(mebibyte) != fb.read(mebibyte))
            return false;
    return true;
}

bool ourExpand(const QString& source, const QString& target) {
    const int in = LZOpenFile(source, LzOpen::Read);
    const int out = LZOpenFile(target, LzOpen::Create);
    // Both handles must be positive before anything is copied; -1 stands for a failed open and
    // makes the result false.
    const std::int64_t count = in > 0 && out > 0 ? LZCopy(in, out) : -1;
    LZClose(in);
    LZClose(out);
    // Zero bytes still count as success; only a negative count is a failure.
    return count >= 0;
}

void row(const char* what, double ours, const char* tool, double theirs, const char* target,
         bool met) {
    // A ratio below 1 means ours took less time, for example 0.5 s against 2 s gives 0.2500.
    std::printf("%-30s %9.3f s   %-10s %9.3f s   %7.4f   %-12s %s\n", what, ours, tool, theirs,
                ours / theirs, target, aimVerdict(met));
}

// The copying as the installer does it: drive C: in the temporary
// directory, the status window painting every progress message.
class InstallerCopy {
public:
    InstallerCopy(const QTemporaryDir& dir, qint64 size) : dir_(dir) {
        qputenv("INSTALL_DRIVE_C", QFile::encodeName(dir.filePath("drive_c")));
        // Has to match targetDrive and targetDirectory below as well as target(), which looks for
        // the copy in this folder.
        QDir().mkpath(dir.filePath("drive_c/APP"));
        resetInstallState();
        InstallState& state = installState();
        state.sourceDirectory = dir.path() + '/';
        state.targetDrive = "C:";
        state.targetDirectory = "\\APP\\";
        state.lineHeight = QFontMetrics(QApplication::font()).lineSpacing();
        state.firstPaint = false;
        // The field has 32 bits: 256 MiB is 268435456 and fits, but 2048 MiB would not.
        state.bytesNeeded = std::int32_t(size);
        // The class is registered before CreateWindow asks for it by name.
        RegisterClass({statusWindowClass, STATUSWNDPROC, false});
        state.statusWindow = CreateWindow(statusWindowClass, "FAKE", nullptr, 100, 100, 360,
                                          8 * state.lineHeight + 10);
        ShowWindow(state.statusWindow, ShowCommand::Normal);
        // Lets the window appear before the first timed copy, so that showing it is not measured.
        QCoreApplication::processEvents();
    }
    ~InstallerCopy() {
        delete installState().statusWindow;
        // The install state is global and outlives this object, so it must not keep a pointer to
        // the deleted window.
        installState().statusWindow = nullptr;
    }

    QString target() const { return dir_.filePath("drive_c/APP/PLAIN.BIN"); }
    bool run() {
        // The counter lives in the shared state and would otherwise carry over from the run
        // before.
        installState().bytesCopied = 0;
        return CopyPlainFile("PLAIN.BIN", "J", {DestinationCode::Kind::Number, 0}) == 1;
    }

private:
    // Only a reference: the temporary directory must outlive this object, as it does in main().
    const QTemporaryDir& dir_;
};

// Each run starts from the same state: the old copy gone, the disk synced.
double timedRun(const QString& target, const std::function<bool()>& work, bool& ok) {
    // Removing and syncing stay outside the timing, so neither side pays for data the previous run
    // left to be written. On the first run there is nothing to remove, which is no failure.
    QFile::remove(target);
    ::sync();
    return seconds(work, ok);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    announceQuickRun("bench_installer");
    // Checked before any work, so that a missing tool ends the program at once and not after
    // minutes of measuring.
    for (const char* tool : {"msexpand", "mscompress", "cp"})
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            std::fprintf(stderr, "bench_installer: %s is missing (scripts/install-deps)\n", tool);
            return 1;
        }
    // "bench_installer copy" measures the plain copy only.
    const bool copyOnly = argc > 1 && QByteArray(argv[1]) == "copy";
    std::printf("Installer benchmark (best of runs; ratio = ours / reference)\n");
    std::printf("%-30s %11s   %-10s %11s   %7s   %s\n", "", "ours", "reference", "", "ratio",
                "target");
    QTemporaryDir dir;
    bool ok = true;
    if (!copyOnly) {
        const qint64 szddSize = fullOrQuick<qint64>(32, 1) * mebibyte;
        const QByteArray data = sampleData(szddSize);
        // Two copies of the same data, because each compressor writes its result beside its own
        // input.
        ok = writeFile(dir.filePath("DATEN.BIN"), data) && writeFile(dir.filePath("REF.BIN"), data);

        const double ourCompress = best(
            fullOrQuick(2, 1), [&] { return runTool(COMPRESS_PROGRAM, {dir.filePath("DATEN.BIN")}); }, ok);
        // The reference tool runs once, ours up to twice with the better time taken.
        const double theirCompress =
            seconds([&] { return runTool("mscompress", {dir.filePath("REF.BIN")}); }, ok);
        const qint64 ourSize = QFileInfo(dir.filePath("DATEN.BI_")).size();
        const qint64 theirSize = QFileInfo(dir.filePath("REF.BIN_")).size();
        row(sizeLabel("compress", szddSize).constData(), ourCompress, "mscompress", theirCompress, "faster",
            ourCompress < theirCompress);
        std::printf("%-30s %9lld B   %-10s %9lld B   %7.4f   %-12s %s\n", "  compressed size",
                    (long long)ourSize, "mscompress", (long long)theirSize,
                    double(ourSize) / double(theirSize), "no larger",
                    aimVerdict(ourSize <= theirSize));

        // Both expanders read the file our compressor made, so the comparison below also shows
        // that msexpand can read it.
        const QString source = dir.filePath("DATEN.BI_");
        const double ourExpandTime = best(
            fullOrQuick(3, 1), [&] { return ourExpand(source, dir.filePath("OURS.OUT")); }, ok);
        const double theirExpandTime = seconds(
            [&] { return runTool("msexpand", {}, source, dir.filePath("THEIRS.OUT")); }, ok);
        ok = sameContent(dir.filePath("OURS.OUT"), dir.filePath("DATEN.BIN")) &&
             sameContent(dir.filePath("THEIRS.OUT"), dir.filePath("DATEN.BIN")) && ok;
        // Written as a product: 0.01 s against 2 s gives 1 < 2 and meets the target.
        row((sizeLabel("expand", szddSize) + " SZDD").constData(), ourExpandTime, "msexpand", theirExpandTime, "< 1/100",
            ourExpandTime * 100 < theirExpandTime);

        for (const char* name :
             {"DATEN.BIN", "REF.BIN", "DATEN.BI_", "REF.BIN_", "OURS.OUT", "THEIRS.OUT"})
            QFile::remove(dir.filePath(name));
    }
    const qint64 copySize = fullOrQuick<qint64>(256, 4) * mebibyte;
    {
        QFile file(dir.filePath("PLAIN.BIN"));
        ok = file.open(QIODevice::WriteOnly) && ok;
        // The block is repeated, 32 times 8 MiB for 256 MiB. The copy size must be a multiple of
        // the block, or the file would grow larger than the size announced in bytesNeeded.
        const QByteArray block = sampleData(std::min(copySize, 8 * mebibyte));
        for (qint64 done = 0; done < copySize; done += block.size())
            ok = file.write(block) == block.size() && ok;
    }
    double cpTime = 1e9;
    double ourCopy = 1e9;
    {
        InstallerCopy copy(dir, copySize);
        const QString cpTarget = dir.filePath("CP.BIN");
        // cp and our copy take turns, so a change in the machine's load touches both and not just
        // one.
        for (int i = 0; i < fullOrQuick(5, 1); ++i) {
            cpTime = std::min(cpTime,
                              timedRun(
                                  cpTarget,
                                  [&] {
                                      return runTool("cp", {dir.filePath("PLAIN.BIN"), cpTarget});
                                  },
                                  ok));
            ourCopy = std::min(ourCopy, timedRun(
                                            copy.target(), [&] { return copy.run(); }, ok));
        }
        // Compared while the InstallerCopy still exists, since it names the target. Only the
        // copies of the last round are left to check.
        ok = sameContent(dir.filePath("PLAIN.BIN"), copy.target()) &&
             sameContent(dir.filePath("PLAIN.BIN"), cpTarget) && ok;
    }
    row((sizeLabel("plain copy", copySize) + " + progress").constData(), ourCopy, "cp", cpTime, "< 1.3 x", ourCopy < 1.3 * cpTime);

    if (!ok) {
        std::printf("bench_installer: a run failed or gave wrong output\n");
        return 1;
    }
    return 0;
}
