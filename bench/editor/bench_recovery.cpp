// Crash recovery: how long a snapshot of a full document (32 758 bytes)
// takes, and whether typing in such a document is slower with recovery on
// than off (median time of a keystroke, both measured in the same run, in
// alternating rounds).

#include "bench_editor.h"
#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "recovery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kSnapshots = fullOrQuick(21, 2);
const int kRounds = fullOrQuick(6, 2);
const int kKeysPerRound = fullOrQuick(200, 10);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A page of lines of markup, exactly bytes long.
QString pageOf(qsizetype bytes) {
    QString text;
    while (text.size() < bytes)
        text += "<P>Eine Zeile mit etwas Text und <B>Auszeichnung</B>.</P>\r\n";
    text.truncate(bytes);
    if (text.endsWith('\r'))
        text.back() = 'x';
    return text;
}

// Seconds of each keystroke typed into the middle of the document.
void typeRound(MemoEdit* memo, std::vector<double>& times) {
    memo->setSel(memo->text().size() / 2, 0);
    for (int i = 0; i < kKeysPerRound; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(memo, &press);
        times.push_back(timer.nsecsElapsed() / 1e9);
        // The timers of recovery run as they would between keystrokes.
        QApplication::processEvents();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // Options and snapshots go to a folder of their own, not the user's.
    BenchEditor editor(argc, argv);
    announceQuickRun("bench_recovery");
    TMainForm* main = &editor.main();
    main->FileNew();
    TForm1* window = main->CurrentDocument();
    MemoEdit* memo = window->Memo1;
    memo->setText(pageOf(MemoEdit::MaxBytes));
    memo->document()->setModified(true);

    std::vector<double> snapshots;
    for (int i = 0; i < kSnapshots; ++i) {
        QElapsedTimer timer;
        timer.start();
        main->recovery()->snapshotNow(window);
        snapshots.push_back(timer.nsecsElapsed() / 1e9);
    }

    // Room to type in.
    memo->setText(pageOf(MemoEdit::MaxBytes - kRounds * kKeysPerRound));
    std::vector<double> on, off;
    for (int round = 0; round < kRounds; ++round) {
        const bool recovering = round % 2 == 0;
        main->recovery()->setEnabled(recovering);
        typeRound(memo, recovering ? on : off);
    }
    std::printf("bench_recovery: snapshot of %lld bytes: median %.2f ms (%d runs); keystroke "
                "median %.3f ms with recovery, %.3f ms without (%zu keys each)\n",
                static_cast<long long>(MemoEdit::MaxBytes), median(snapshots) * 1e3, kSnapshots,
                median(on) * 1e3, median(off) * 1e3, on.size());
    memo->document()->setModified(false);
    return 0;
}
