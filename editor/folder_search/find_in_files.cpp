#include "find_in_files.h"

#include "caret_position.h"
#include "command_registry.h"
#include "find_in_files_dialog.h"
#include "folder_search_run.h"
#include "memo_edit.h"
#include "seams.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QShortcut>
#include <QTextBlock>

namespace {

// A line as the list shows it: tabs as blanks up to the next multiple of
// eight, the column rule of the hits.
QString shownLine(const QString& line) {
    QString shown;
    shown.reserve(line.size());
    int column = 0; // a surrogate pair is one character, as in the hit's column
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            const int blanks = kTabWidth - column % kTabWidth;
            shown += QString(blanks, ' ');
            column += blanks;
            continue;
        }
        shown += line[i];
        if (!line[i].isHighSurrogate())
            ++column;
    }
    return shown;
}

// Counts of skipped and unreadable files appear only when they are not zero, as in "3 Treffer in 2
// von 10 Dateien, 1 nicht lesbar".
QString summary(const FolderSearchResult& result) {
    QString text = QString("%1 Treffer in %2 von %3 Dateien")
                       .arg(result.hits.size())
                       .arg(result.filesWithHits)
                       .arg(result.filesSearched);
    if (result.binarySkipped)
        text += QString(", %1 Binärdateien übersprungen").arg(result.binarySkipped);
    if (result.unreadable)
        text += QString(", %1 nicht lesbar").arg(result.unreadable);
    if (result.cancelled)
        text += " (abgebrochen)";
    return text;
}

} // namespace

FindInFiles::FindInFiles(QWidget& window, DocumentArea& documents, StatusLine& status,
                         ResultList& results)
    : QObject(&window), window_(window), documents_(documents), status_(status), results_(results),
      run_(new FolderSearchRun(this)) {
    setObjectName("FindInFiles");
    connect(run_, &FolderSearchRun::progress, this, &FindInFiles::showProgress);
    connect(run_, &FolderSearchRun::finished, this, &FindInFiles::showResult);
}

FindInFilesDialog* FindInFiles::dialog() {
    if (!dialog_)
        makeDialog();
    return dialog_;
}

void FindInFiles::makeDialog() {
    dialog_ = new FindInFilesDialog(&window_);
    escape_ = new QShortcut(Qt::Key_Escape, &window_);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &FindInFiles::cancel);
    connect(dialog_, &FindInFilesDialog::startRequested, this, &FindInFiles::start);
    connect(dialog_, &FindInFilesDialog::cancelRequested, this, &FindInFiles::cancel);
}

void FindInFiles::execute() {
    dialog();
    if (const QString file = documents_.currentFileName(); !file.isEmpty())
        dialog_->FolderEdit->setText(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
    if (dialog_->FolderEdit->text().isEmpty())
        dialog_->FolderEdit->setText(QDir::toNativeSeparators(QDir::homePath()));
    dialog_->showProblem({});
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    dialog_->TextEdit->setFocus();
    dialog_->TextEdit->selectAll();
}

bool FindInFiles::isRunning() const {
    return run_->isRunning();
}

void FindInFiles::start() {
    const FolderQuery query = dialog_->query();
    if (const std::optional<QString> problem = queryProblem(query)) {
        dialog_->showProblem(*problem);
        return;
    }
    dialog_->showProblem({});
    run_->start(query);
    setRunning(true);
    status_.setStatus("Durchsuche Dateien...");
}

void FindInFiles::cancel() {
    // Only asks the run to stop. The dialog and Escape are switched back in showResult, when the
    // run reports that it has finished.
    run_->cancel();
}

void FindInFiles::setRunning(bool running) {
    if (!dialog_)
        return;
    dialog_->setRunning(running);
    escape_->setEnabled(running);
}

void FindInFiles::showProgress(int done, int total) {
    status_.setStatus(QString("Durchsuche %1 von %2").arg(done).arg(total));
}

void FindInFiles::showResult(const FolderSearchResult& result, const FolderQuery& query) {
    setRunning(false);
    status_.setStatus("");
    hits_ = result.hits;
    const QDir folder(query.folder);
    QList<QStringList> rows;
    rows.reserve(hits_.size());
    for (const FolderHit& hit : hits_)
        rows.append({QDir::toNativeSeparators(folder.relativeFilePath(hit.file)),
                     QString::number(hit.line), QString::number(hit.column),
                     shownLine(hit.lineText)});
    const QString heading =
        QString("Suchergebnis: \u201E%1\u201C in %2 \u2013 %3")
            .arg(query.text, QDir::toNativeSeparators(query.folder), summary(result));
    results_.showEntries(heading, {"Datei", "Zeile", "Spalte", "Text"}, rows, "Nichts gefunden.",
                         [this](int i) { openHit(i); });
    emit shown();
}

void FindInFiles::openHit(int index) {
    if (index < 0 || index >= hits_.size())
        return;
    const FolderHit hit = hits_[index];
    MemoEdit* memo = documents_.showFile(hit.file);
    if (!memo)
        return;
    const QTextBlock block = memo->document()->findBlockByNumber(hit.line - 1);
    if (!block.isValid())
        return;
    const int lineLength = block.length() - 1;
    const int start =
        block.position() + static_cast<int>(std::min<qsizetype>(hit.offset, lineLength));
    const int end = block.position() +
                    static_cast<int>(std::min<qsizetype>(hit.offset + hit.length, lineLength));
    QTextCursor cursor(memo->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    memo->setFocus();
    memo->ensureCursorVisible();
}

FindInFiles* FindInFiles::of(QWidget* window) {
    return window->findChild<FindInFiles*>("FindInFiles", Qt::FindDirectChildrenOnly);
}

void registerFindInFilesCommands(CommandRegistry& registry, CommandContext& context,
                                 ResultList& results) {
    auto* command = new FindInFiles(context.window, context.documents, context.status, results);
    registry.placeAdded("Search1");
    registry.addCommand({.name = "FindInFiles1", .caption = "In Dateien suchen..."},
                        [command] { command->execute(); });
}
