/*
 * Turns a query into a sorted list of files, hands them out to worker threads by index and gathers
 * the outcomes in list order once the workers have stopped. For a file, searchFile reads and
 * decodes the bytes and passes the text to searchText, which finds hits from front to back and has
 * a LineCounter turn their positions into lines and offsets. Each worker writes only the outcomes
 * of the files it took, so the results need no lock. queryProblem has to be asked before
 * searchFolder, which does not check the query itself.
 */
#include "folder_search.h"

#include "caret_position.h"
#include "file_text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QThreadPool>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A line's text as the list shows it: long lines are cut here.
constexpr qsizetype kLongestLineText = 400;

QStringList filesOf(const FolderQuery& query) {
    QDirIterator::IteratorFlags flags = QDirIterator::FollowSymlinks;
    if (query.subfolders)
        flags |= QDirIterator::Subdirectories;
    QDirIterator it(query.folder, query.patterns, QDir::Files | QDir::Readable | QDir::Hidden,
                    flags);
    QStringList files;
    while (it.hasNext())
        files.append(QDir::cleanPath(it.next()));
    // The iterator promises no order; sorting here is what puts the hits in the order of the file
    // names, as the outcomes are later joined by index.
    files.sort();
    return files;
}

// A NUL byte makes a file binary, unless it is a page in UTF-16 (which
// starts with its byte-order mark).
bool isBinary(const QByteArray& bytes) {
    // This test has to come before the one for NUL: in UTF-16LE a plain "a" is the bytes 61 00.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return false;
    return std::memchr(bytes.constData(), '\0', static_cast<size_t>(bytes.size())) != nullptr;
}

// Lone CR and CR LF become LF, as in a document's text, so that "$" of an
// expression stands before every line end.
QString withLineFeeds(QString text) {
    if (!text.contains('\r'))
        return text;
    // CR LF goes first; were lone CRs replaced before it, "\r\n" would become two line ends and
    // every later line number would be too high.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace('\r', '\n');
    return text;
}

// Counts lines on the way through a text from hit to hit; lone CR, LF and
// CR LF each end a line.
class LineCounter {
public:
    // Keeps only a view, so the string must outlive the counter. It never steps back: positions
    // have to come in rising order.
    explicit LineCounter(QStringView text) : text_(text) { findEnd(); }

    // Moves to the line holding the position.
    void moveTo(qsizetype position) {
        // A position at end_ itself still belongs to the line. In "ab\r\ncd" the first line has
        // end_ 2; position 4 lies past it, so the next line starts at 2 + 2 = 4. The test against
        // the size keeps text_[end_] in range on the last line.
        while (position > end_ && end_ < text_.size()) {
            lineStart_ = end_ + (text_[end_] == '\r' && end_ + 1 < text_.size() &&
                                         text_[end_ + 1] == '\n'
                                     ? 2
                                     : 1);
            ++line_;
            findEnd();
        }
    }
    int line() const { return line_; }
    qsizetype lineStart() const { return lineStart_; }
    QStringView lineText() const { return text_.sliced(lineStart_, end_ - lineStart_); }

private:
    void findEnd() {
        qsizetype end = text_.indexOf(u'\n', lineStart_);
        if (end < 0)
            end = text_.size();
        // The nearer of the two line ends counts: in "a\rb\nc" the LF is at 3, but the CR at 1
        // ends the line.
        const qsizetype cr = text_.sliced(lineStart_, end - lineStart_).indexOf(u'\r');
        end_ = cr < 0 ? end : lineStart_ + cr;
    }

    QStringView text_;
    int line_ = 1;
    qsizetype lineStart_ = 0;
    qsizetype end_ = 0; // of the line, before its line end
};

// The first kLongestLineText units of a line, without half a surrogate pair.
QStringView shownPart(QStringView line) {
    qsizetype cut = std::min(line.size(), kLongestLineText);
    // If unit 400 is the second half of a pair, the cut moves to 399 and the whole character is
    // left out.
    if (cut < line.size() && line[cut].isLowSurrogate())
        --cut;
    return line.first(cut);
}

FolderHit hitAt(LineCounter& lines, qsizetype position, qsizetype length, const QString& file) {
    lines.moveTo(position);
    const QStringView line = lines.lineText();
    const qsizetype offset = position - lines.lineStart();
    // Offset and length refer to the whole line, so a hit at offset 500 lies beyond the at most
    // 400 units of its line text.
    return {file,   lines.line(), columnAt(line, offset),
            offset, length,       shownPart(line).toString()};
}

struct FileOutcome {
    QList<FolderHit> hits;
    bool binary = false;
    bool unreadable = false;
};

FileOutcome searchFile(const QString& file, const FolderQuery& query,
                       const QRegularExpression& expression) {
    FileOutcome outcome;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        outcome.unreadable = true;
        return outcome;
    }
    const QByteArray bytes = input.readAll();
    if (isBinary(bytes)) {
        outcome.binary = true;
        return outcome;
    }
    outcome.hits = searchText(decodeFileText(bytes).text, query, expression, file);
    return outcome;
}

} // namespace

QStringList filePatterns(const QString& text) {
    QStringList patterns;
    // Skipping empty parts does not catch blank ones: "*.htm; ;*.txt" has a middle part that is
    // empty only once trimmed.
    for (const QString& part : text.split(';', Qt::SkipEmptyParts))
        if (const QString pattern = part.trimmed(); !pattern.isEmpty())
            patterns.append(pattern);
    return patterns;
}

QRegularExpression queryExpression(const FolderQuery& query) {
    QRegularExpression::PatternOptions options = QRegularExpression::MultilineOption;
    if (!query.matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    const QString pattern =
        query.regularExpression ? query.text : QRegularExpression::escape(query.text);
    return QRegularExpression(pattern, options);
}

std::optional<QString> queryProblem(const FolderQuery& query) {
    if (query.text.isEmpty())
        return QString("Bitte einen Suchtext eingeben.");
    if (query.regularExpression) {
        // Validity is checked before the trial match, because an invalid expression never matches.
        // The error offset counts from 0, the message from 1.
        const QRegularExpression expression = queryExpression(query);
        if (!expression.isValid())
            return QString("Der reguläre Ausdruck ist fehlerhaft: %1 (an Stelle %2).")
                .arg(expression.errorString())
                .arg(expression.patternErrorOffset() + 1);
        if (expression.match(QString()).hasMatch())
            return QString("Der reguläre Ausdruck passt auf einen leeren Text; er fände "
                           "überall etwas.");
    }
    if (query.folder.isEmpty() || !QFileInfo(query.folder).isDir())
        return QString("Den Ordner %1 gibt es nicht.").arg(query.folder);
    if (query.patterns.isEmpty())
        return QString("Bitte mindestens ein Dateimuster angeben.");
    return std::nullopt;
}

QList<FolderHit> searchText(const QString& original, const FolderQuery& query,
                            const QRegularExpression& expression, const QString& file) {
    QList<FolderHit> hits;
    if (!query.regularExpression) {
        const QString& text = original;
        LineCounter lines(text);
        const Qt::CaseSensitivity sensitivity =
            query.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // The search goes on behind each hit, so hits do not overlap: "aa" in "aaaa" is found at 0
        // and 2. An empty search text would stay at the same place forever; queryProblem refuses
        // it.
        for (qsizetype at = text.indexOf(query.text, 0, sensitivity); at >= 0;
             at = text.indexOf(query.text, at + query.text.size(), sensitivity))
            hits.append(hitAt(lines, at, query.text.size(), file));
        return hits;
    }
    const QString text = withLineFeeds(original);
    LineCounter lines(text);
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // An expression such as "(?=x)" fails on an empty text, and so passes queryProblem, yet
        // matches with length 0 before an x; such matches are dropped.
        if (match.capturedLength() > 0)
            hits.append(hitAt(lines, match.capturedStart(), match.capturedLength(), file));
    }
    return hits;
}

FolderSearchResult searchFolder(const FolderQuery& query, const std::atomic<bool>& cancel,
                                const SearchProgress& progress) {
    FolderSearchResult result;
    const QStringList files = filesOf(query);
    const int total = static_cast<int>(files.size());
    if (progress)
        progress(0, total);
    const QRegularExpression expression = queryExpression(query);
    // Sized in advance so that no element moves while the workers write to theirs.
    std::vector<FileOutcome> outcomes(files.size());
    std::atomic<int> next = 0;
    std::atomic<int> done = 0;
    QMutex reporting;
    // Each worker takes the next file until none is left.
    const auto work = [&] {
        // Cancelling is noticed between files; a file already begun is searched to its end.
        for (int i = next++; i < total && !cancel; i = next++) {
            outcomes[i] = searchFile(files[i], query, expression);
            const int finished = ++done;
            // Runs on whichever thread finished the file. The mutex keeps the calls from
            // overlapping but not in order: 32 may be reported before 16.
            if (progress && finished % 16 == 0) {
                const QMutexLocker locker(&reporting);
                progress(finished, total);
            }
        }
    };
    QThreadPool pool;
    const int workers = std::clamp(QThread::idealThreadCount(), 1, 8);
    // Counts from 1 because the calling thread is itself a worker; with one worker the pool gets
    // nothing to do.
    for (int w = 1; w < workers; ++w)
        pool.start(work);
    work();
    // The workers use this function's locals by reference, and the outcomes may be read only after
    // they have all ended.
    pool.waitForDone();
    result.cancelled = cancel;
    for (FileOutcome& outcome : outcomes) {
        result.binarySkipped += outcome.binary;
        result.unreadable += outcome.unreadable;
        result.filesWithHits += !outcome.hits.isEmpty();
        result.hits.append(std::move(outcome.hits));
    }
    // After a cancel, done leaves out the files never reached, whose empty outcomes add nothing
    // above. With 100 files done, 3 binary and 1 unreadable, 96 were searched.
    result.filesSearched = done - result.binarySkipped - result.unreadable;
    if (progress && !result.cancelled)
        progress(total, total);
    return result;
}
