#pragma once
// "Prüfergebnis": the list of a page check's findings, docked under the
// documents. A double click on a finding selects its place in the document
// that was checked. Other commands show their own lists in the same place
// (showRows), each with its heading and columns.

#include "page_check.h"

#include <QFrame>
#include <QPointer>
#include <functional>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TForm1;
class TMainForm;

class CheckResults : public QFrame {
    Q_OBJECT
public:
    explicit CheckResults(QWidget* parent = nullptr);

    // The main window's list, made and placed under its documents the first
    // time it is needed.
    static CheckResults* of(TMainForm* mainForm);

    // Shows the findings of the document's check.
    void showCheck(TForm1* document, const PageCheck& check);
    // Shows rows of another command; a double click on row i calls
    // activated(i). Without rows, empty is shown alone.
    void showRows(const QString& heading, const QStringList& columns,
                  const QList<QStringList>& rows, const QString& empty,
                  std::function<void(int)> activated);

    QTreeWidget* list() const { return list_; }
    QLabel* heading() const { return heading_; }

private:
    void itemActivated(QTreeWidgetItem* item);
    void setColumns(const QStringList& columns);
    void showEmpty(const QString& text);

    QLabel* heading_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPointer<TForm1> document_;
    QMetaObject::Connection documentClosed_;
    QList<Finding> findings_;
    std::function<void(int)> rowActivated_;
};
