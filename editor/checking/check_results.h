#pragma once
// "Prüfergebnis": the list of a page check's findings, docked under the
// documents. A double click on a finding selects its place in the document
// that was checked.

#include "page_check.h"

#include <QFrame>
#include <QPointer>
#include <functional>

class MemoEdit;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// A row of a list other than the page check's: where it points, how much a
// double click selects there, and the texts of the columns after line and
// column.
struct ResultRow {
    int line = 0;   // from 1
    int column = 0; // from 1, in characters
    int length = 0;
    QStringList texts;
};

class CheckResults : public QFrame {
    Q_OBJECT
public:
    explicit CheckResults(QWidget* parent = nullptr);

    // The list of the main window that the widget belongs to, made and
    // placed under its documents the first time it is needed.
    static CheckResults* of(QWidget* window);

    // A document is its text control. Shows the findings of the document's
    // check; the caption is the document's file name (or "unbenannt").
    void showCheck(MemoEdit* document, const QString& caption, const PageCheck& check);
    // Shows rows of another kind under a heading, with the captions of the
    // columns after "Zeile" and "Spalte"; "empty" stands alone in a list
    // without rows.
    void showRows(MemoEdit* document, const QString& heading, const QStringList& captions,
                  const QList<ResultRow>& rows, const QString& empty);
    // Shows rows that belong to no one document (hits in several files):
    // the texts of each row under the captions; a double click on row i
    // calls activated(i).
    void showEntries(const QString& heading, const QStringList& captions,
                     const QList<QStringList>& rows, const QString& empty,
                     std::function<void(int)> activated);

    QTreeWidget* list() const { return list_; }
    QLabel* heading() const { return heading_; }

signals:
    // Every finding of the check shown last is in the list. Tens of
    // thousands of a large page go in while the window goes on.
    void checkListed();

private:
    void itemActivated(QTreeWidgetItem* item);
    void showFor(MemoEdit* document, const QString& heading, const QStringList& captions);
    void finishList(const QString& empty);
    // Puts findings from the index on into the list, a slice of them;
    // where the slice ended.
    qsizetype listFindings(qsizetype from);
    void listTheRest(qsizetype from);

    QLabel* heading_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPointer<MemoEdit> document_;
    QMetaObject::Connection documentClosed_;
    QList<Finding> findings_;
    QList<ResultRow> rows_;
    std::function<void(int)> entryActivated_;
    // Counts the lists shown: the rest of an earlier one is not put in.
    int listShown_ = 0;
};
