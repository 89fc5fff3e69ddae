#pragma once
// "Prüfergebnis": the list of a page check's findings, docked under the
// documents. A double click on a finding selects its place in the document
// that was checked.

#include "page_check.h"

#include <QFrame>
#include <QPointer>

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

    QTreeWidget* list() const { return list_; }
    QLabel* heading() const { return heading_; }

private:
    void itemActivated(QTreeWidgetItem* item);

    QLabel* heading_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPointer<TForm1> document_;
    QMetaObject::Connection documentClosed_;
    QList<Finding> findings_;
};
