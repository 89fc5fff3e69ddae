// How long the table builder takes to insert its largest table, 50 rows by
// 30 columns (1602 insertions) into a new document. Prints the median of several runs; the aim is
// under 0.3 s.

#include "bench_editor.h"
#include "document_form.h"
#include "main_form.h"
#include "memo_edit.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "table_builder.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const int kRuns = fullOrQuick(11, 2);
constexpr int kRows = 50;
constexpr int kColumns = 30;

void fillTable(TForm8* form) {
    form->SpinEdit1->setValue(kRows);
    form->SpinEdit2->setValue(kColumns);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            form->StringGrid1->setCell(column, row, QString::number(row * kColumns + column));
}

// One run: a new document, then the table builder's OK. Returns seconds.
double insertTable(TMainForm& main, qsizetype* documentBytes) {
    QElapsedTimer timer;
    timer.start();
    main.FileNew();
    main.Form8->BitBtn1Click();
    const double seconds = timer.nsecsElapsed() / 1e9;
    TForm1* document = main.CurrentDocument();
    *documentBytes = document->Memo1->byteLength();
    // Closed as discarded, without the question about unsaved changes.
    document->Memo1->document()->setModified(false);
    document->close();
    QApplication::processEvents();
    return seconds;
}

} // namespace

int main(int argc, char* argv[]) {
    BenchEditor editor(argc, argv);
    announceQuickRun("bench_table_insert");
    TMainForm& main = editor.main();
    fillTable(main.Form8);
    QGuiApplication::clipboard()->setText("Inhalt der Zwischenablage");

    std::vector<double> times;
    qsizetype bytes = 0;
    for (int run = 0; run < kRuns; ++run)
        times.push_back(insertTable(main, &bytes));
    std::sort(times.begin(), times.end());
    std::printf("bench_table_insert: %d x %d table, %d insertions, %lld bytes: median %.3f s "
                "(fastest %.3f s, slowest %.3f s, %d runs; aim < 0.300 s)\n",
                kRows, kColumns, 1 + kRows * (kColumns + 2) + 1, static_cast<long long>(bytes),
                times[kRuns / 2], times.front(), times.back(), kRuns);
    return 0;
}
