// The page check of a large page: how long the window thread is held while
// Tidy checks a generated page of 1 MB and 10 MB in the worker, beside the
// whole check on the window thread as small pages are checked. Medians.
//
//   started     F7 until the window is free again (the copy of the text)
//   findings    F7 until the findings are in the list
//   list        the first slice of findings put into the list (window thread;
//               the rest follow in slices like it)
//   ended       a keystroke that ends a running check (window thread)
//   at once     checkPage on the window thread, as for a small page

#include "bench_editor.h"
#include "check_results.h"
#include "document_form.h"
#include "generated_page.h"
#include "memo_edit.h"
#include "page_check.h"
#include "page_check_run.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int kRuns = fullOrQuick(5, 1);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of each of kRuns calls of what, after prepare.
double medianMs(const std::function<void()>& prepare, const std::function<void()>& what) {
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        what();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(times);
}

struct Figures {
    double started, findings, list, ended, atOnce;
};

Figures measure(TMainForm& main, qsizetype bytes) {
    main.FileNew();
    MemoEdit* memo = main.CurrentDocument()->Memo1;
    memo->setText(generated_page::page(bytes));
    memo->document()->setModified(false);
    QAction* check = main.findChild<QAction*>("Seiteprfen1");
    auto* run = main.findChild<PageCheckRun*>("PageCheckRun");
    const auto waitForWorker = [run] {
        while (run->isWorkerBusy() || run->isRunning())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        QCoreApplication::processEvents();
    };

    Figures figures{};
    figures.started = medianMs(waitForWorker, [check] { check->trigger(); });
    figures.findings = medianMs(waitForWorker, [check, run] {
        QEventLoop shown;
        QObject::connect(run, &PageCheckRun::shown, &shown, &QEventLoop::quit);
        check->trigger();
        shown.exec();
    });
    const PageCheck findings = checkPage(memo->text());
    figures.list =
        medianMs([] {}, [&] { CheckResults::of(&main)->showCheck(memo, "seite.htm", findings); });
    figures.ended = medianMs(
        [&] {
            waitForWorker();
            check->trigger();
        },
        [memo] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
            QCoreApplication::sendEvent(memo, &press);
        });
    waitForWorker();
    const QString text = memo->text();
    figures.atOnce = medianMs([] {}, [&text] { checkPage(text); });
    memo->document()->setModified(false);
    main.CurrentDocument()->close();
    QCoreApplication::processEvents();
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    BenchEditor editor(argc, argv);
    announceQuickRun("bench_page_check");
    TMainForm& main = editor.main();
    main.settings().setOn(Switch::LargeDocuments, true);
    const qsizetype small = fullOrQuick<qsizetype>(1 << 20, 300 << 10);
    const qsizetype large = fullOrQuick<qsizetype>(10 << 20, 600 << 10);
    const Figures one = measure(main, small);
    const Figures ten = measure(main, large);
    std::printf("Page check in the worker, generated pages of %lld and %lld bytes; medians of %d "
                "runs, ms\n",
                static_cast<long long>(small), static_cast<long long>(large), kRuns);
    std::printf("%-46s %10s %10s\n", "", "1 MB", "10 MB");
    const auto line = [](const char* what, double a, double b) {
        std::printf("%-46s %10.2f %10.2f\n", what, a, b);
    };
    line("F7 until the window is free (window held)", one.started, ten.started);
    line("F7 until the findings are listed", one.findings, ten.findings);
    line("the first slice of findings listed (held)", one.list, ten.list);
    line("a keystroke ending a running check (held)", one.ended, ten.ended);
    line("the check at once on the window thread", one.atOnce, ten.atOnce);
    return 0;
}
