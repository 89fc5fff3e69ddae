#pragma once
// Searching the files of a folder for a text or a regular expression: the
// files whose names match one of the patterns, in the folder and, when
// asked, its subfolders. Each file is read as a document is (its encoding
// found the same way), binary files (holding a NUL byte) are skipped, and
// every occurrence is a hit with its line, column and the line's text. The
// files are searched side by side on several threads; the hits come in the
// order of the file names and, within a file, of the places.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

inline constexpr char kDefaultFilePatterns[] = "*.htm;*.html;*.txt";

struct FolderQuery {
    QString text;
    bool regularExpression = false;
    bool matchCase = false;
    QString folder;
    QStringList patterns;
    bool subfolders = true;
};

struct FolderHit {
    QString file;     // the absolute path
    int line;         // from 1; lone CR, LF and CR LF each end a line
    int column;       // from 1, a tab advancing to the next multiple of eight
    qsizetype offset; // of the hit in its line, in UTF-16 units
    qsizetype length; // of the hit, in UTF-16 units
    QString lineText; // without its line end
};

struct FolderSearchResult {
    QList<FolderHit> hits;
    int filesSearched = 0;
    int filesWithHits = 0;
    int binarySkipped = 0;
    int unreadable = 0;
    bool cancelled = false;
};

// "*.htm; *.html" as its patterns; blanks around each are dropped.
QStringList filePatterns(const QString& text);

// Why the query cannot run, as the dialog shows it; nothing when it can.
std::optional<QString> queryProblem(const FolderQuery& query);

// Called now and then with the files searched so far and all there are.
using SearchProgress = std::function<void(int done, int total)>;

// Runs the query to its end or until cancel turns true; the caller's thread
// waits meanwhile. The query must be free of problems.
FolderSearchResult searchFolder(const FolderQuery& query, const std::atomic<bool>& cancel,
                                const SearchProgress& progress = {});

// The hits of one file's text (line ends as the file has them).
QList<FolderHit> searchText(const QString& text, const FolderQuery& query,
                            const QRegularExpression& expression, const QString& file);

// The expression a query searches with (a plain text escaped).
QRegularExpression queryExpression(const FolderQuery& query);
