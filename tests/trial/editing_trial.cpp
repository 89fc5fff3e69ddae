// The random editing trial: a seeded sequence of editing operations on
// several documents at once in the editor's real main window, each checked
// after it against a plain model of every document (its text, caret and
// selection, changed mark, and what undo gives back). A failing sequence is
// cut down to a short one that still fails, and printed with the seed that
// replays it:
//
//     editing_trial --seed N --steps N [--no-shrink] [--verbose]
//
// Modal questions get scripted answers; files are written only into a
// folder of the trial's own under TMPDIR (run it through tests/isolated.sh).

#include "trial.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace {

// Line ends and tabs shown, so that a printed text stays on its line.
// A very long text is shown by its ends.
QString shown(QString text) {
    if (text.size() > 900)
        text = text.left(600) + QString(" [... %1 characters ...] ").arg(text.size() - 800) + text.right(200);
    return text.replace("\r", "\\r").replace("\n", "\\n").replace("\t", "\\t");
}

struct Arguments {
    quint64 seed = 0;
    int steps = 200;
    bool shrink = true;
    bool verbose = false;
    // Runs seed after seed (seed, seed + 1, ...) until this many seconds
    // have passed; 0: one run.
    int seconds = 0;
};

Arguments parse(const QStringList& args) {
    Arguments parsed;
    parsed.seed = quint64(QDateTime::currentMSecsSinceEpoch()) ^ quint64(QCoreApplication::applicationPid()) << 32;
    if (const QByteArray seed = qgetenv("SEED"); !seed.isEmpty())
        parsed.seed = seed.toULongLong();
    if (const QByteArray steps = qgetenv("STEPS"); !steps.isEmpty())
        parsed.steps = steps.toInt();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size())
            parsed.seed = args[++i].toULongLong();
        else if (args[i] == "--steps" && i + 1 < args.size())
            parsed.steps = args[++i].toInt();
        else if (args[i] == "--no-shrink")
            parsed.shrink = false;
        else if (args[i] == "--seconds" && i + 1 < args.size())
            parsed.seconds = args[++i].toInt();
        else if (args[i] == "--verbose")
            parsed.verbose = true;
    }
    return parsed;
}

// What kind of fault a result shows: the failing operation and the words
// of the fault before any quoted text.
QString signature(const std::vector<Operation>& operations, const TrialResult& result) {
    return QString::number(int(operations[size_t(result.failedStep)].kind)) + ' ' +
           result.fault.section('"', 0, 0).section(QRegularExpression("[0-9/]"), 0, 0);
}

// Removes ever smaller runs of operations while the sequence still fails in
// the same way.
std::vector<Operation> shrink(std::vector<Operation> failing, const QString& kind) {
    for (size_t chunk = failing.size() / 2; chunk >= 1; chunk /= 2) {
        bool removed = true;
        while (removed) {
            removed = false;
            for (size_t start = 0; start + chunk <= failing.size();) {
                std::vector<Operation> shorter = failing;
                shorter.erase(shorter.begin() + qsizetype(start), shorter.begin() + qsizetype(start + chunk));
                const TrialResult result = runTrial(shorter, false);
                if (result.failed() && signature(shorter, result) == kind) {
                    shorter.resize(size_t(result.failedStep) + 1);
                    failing = shorter;
                    removed = true;
                } else {
                    start += chunk;
                }
            }
        }
        if (chunk == 1)
            break;
    }
    return failing;
}

// One seed's run; false when it found a fault, which has been printed with
// the sequence shrunk.
// How often each check ran, over all runs.
QMap<QString, long long> g_checks;

QString checksText(const auto& checks) {
    QStringList texts;
    for (auto check = checks.begin(); check != checks.end(); ++check)
        texts.append(QString("%1 %2").arg(check.key()).arg(check.value()));
    return texts.join(", ");
}

bool trialOf(quint64 seed, const Arguments& args) {
    std::printf("editing trial: seed %llu, %d steps\n", static_cast<unsigned long long>(seed), args.steps);
    std::fflush(stdout);
    std::vector<Operation> operations = generateOperations(seed, args.steps);
    const TrialResult result = runTrial(operations, args.verbose);
    if (!result.failed()) {
        std::printf("editing trial: %d steps passed (seed %llu)\n", result.stepsRun,
                    static_cast<unsigned long long>(seed));
        for (auto check = result.checksRun.begin(); check != result.checksRun.end(); ++check)
            g_checks[check.key()] += check.value();
        std::printf("  checks run: %s\n", qPrintable(checksText(result.checksRun)));
        return true;
    }
    std::printf("FAULT at step %d: %s\n  %s\n", result.failedStep + 1,
                qPrintable(describe(operations[size_t(result.failedStep)])), qPrintable(shown(result.fault)));
    std::printf("replay: make trial SEED=%llu STEPS=%d\n", static_cast<unsigned long long>(seed), args.steps);
    std::fflush(stdout);
    if (args.shrink) {
        operations.resize(size_t(result.failedStep) + 1);
        const std::vector<Operation> shortest = shrink(operations, signature(operations, result));
        const TrialResult again = runTrial(shortest, false);
        std::printf("shrunk to %zu steps:\n", shortest.size());
        for (size_t i = 0; i < shortest.size(); ++i)
            std::printf("  %zu. %s\n", i + 1, qPrintable(shown(describe(shortest[i]))));
        std::printf("  fault: %s\n", qPrintable(shown(again.fault)));
    }
    std::fflush(stdout);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const Arguments args = parse(app.arguments());
    if (args.seconds <= 0)
        return trialOf(args.seed, args) ? 0 : 1;
    QElapsedTimer clock;
    clock.start();
    long long steps = 0;
    int runs = 0;
    QStringList failed;
    for (quint64 seed = args.seed; clock.elapsed() < args.seconds * 1000LL; ++seed, ++runs) {
        if (!trialOf(seed, args))
            failed.append(QString::number(seed));
        steps += args.steps;
    }
    std::printf("editing trial: %d runs, %lld steps in %lld s; failing seeds: %s\n", runs, steps,
                clock.elapsed() / 1000, failed.isEmpty() ? "none" : qPrintable(failed.join(' ')));
    std::printf("checks run in the passing runs: %s\n", qPrintable(checksText(g_checks)));
    return failed.isEmpty() ? 0 : 1;
}
