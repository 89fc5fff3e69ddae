// How long the editor takes from its start to its first painted main window
// (not counting its closing after it),
// beside a bare Qt main window with a menu bar and a text control, started
// the same way in the same run. Each program is started in turn as a
// process of its own with a fresh home directory; prints the medians and
// their ratio (the aim: at most 1.5); then the editor started with a 32 KB
// page on its command line (`tagwr FILE`) beside its bare start.

#include "bench_quick.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const int kRuns = fullOrQuick(15, 2);

// Seconds from starting the program to its first painted window (the
// moment it tells on standard output); negative when it failed.
double timeStart(const QString& program, const QProcessEnvironment& environment,
                 const QStringList& arguments = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto started = std::chrono::steady_clock::now().time_since_epoch();
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return -1;
    const QByteArray told = process.readAllStandardOutput();
    const qsizetype at = told.indexOf("first paint ");
    if (at < 0)
        return -1;
    bool read = false;
    const qint64 painted =
        told.mid(at + 12).split('\n').value(0).trimmed().toLongLong(&read);
    if (!read)
        return -1;
    return (painted - std::chrono::duration_cast<std::chrono::nanoseconds>(started).count()) /
           1e9;
}

// A page of about 32 KB, as large as a document may be.
QString writePage(const QTemporaryDir& folder) {
    QByteArray page = "<HTML>\r\n<HEAD>\r\n<TITLE>Seite</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
    const QByteArray line = "<P>Ein Absatz mit <B>fettem</B> und <I>kursivem</I> Text.</P>\r\n";
    while (page.size() + line.size() < 32 * 1000)
        page += line;
    page += "</BODY>\r\n</HTML>";
    const QString path = folder.filePath("seite.htm");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size())
        return {};
    return path;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    announceQuickRun("bench_start_up");
    const QDir here(QCoreApplication::applicationDirPath());
    const QString editor = here.filePath("start_up_editor");
    const QString bare = here.filePath("start_up_bare");

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
        environment.insert(folder, home.filePath(QString(folder).toLower()));
    // A runtime folder of its own: the editors started here must not meet
    // an editor of the user's.
    QDir(home.path()).mkdir("runtime");
    QFile::setPermissions(home.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    const QString page = writePage(home);
    if (!environment.contains("QT_QPA_PLATFORM"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");

    // One start of each first, so both meet warm file caches.
    timeStart(editor, environment);
    timeStart(bare, environment);
    std::vector<double> editorTimes;
    std::vector<double> bareTimes;
    std::vector<double> pageTimes;
    for (int run = 0; run < kRuns; ++run) {
        const double editorTime = timeStart(editor, environment);
        const double bareTime = timeStart(bare, environment);
        const double pageTime = timeStart(editor, environment, {page});
        if (editorTime < 0 || bareTime < 0 || pageTime < 0) {
            std::fprintf(stderr, "bench_start_up: a start failed\n");
            return 1;
        }
        editorTimes.push_back(editorTime);
        bareTimes.push_back(bareTime);
        pageTimes.push_back(pageTime);
    }
    const double editorMedian = median(editorTimes);
    const double bareMedian = median(bareTimes);
    std::printf("start-up to the first painted main window (median of %d, %s):\n", kRuns,
                qPrintable(environment.value("QT_QPA_PLATFORM")));
    std::printf("  tagwr              %7.1f ms\n", editorMedian * 1000);
    std::printf("  bare Qt window     %7.1f ms\n", bareMedian * 1000);
    std::printf("  ratio              %7.2f x (aim: at most 1.50 x: %s)\n", editorMedian / bareMedian,
                aimVerdict(editorMedian <= 1.5 * bareMedian));
    const double pageMedian = median(pageTimes);
    std::printf("  tagwr FILE (32 KB) %7.1f ms (%.2f x the bare start of tagwr)\n",
                pageMedian * 1000, pageMedian / editorMedian);
    return 0;
}
