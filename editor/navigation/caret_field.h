#pragma once
// The status field beside the main window's own fields that shows the line
// and column of the caret in the current document ("Z 12, Sp 5"); empty
// while no document is open.

#include <QLabel>
#include <QPointer>

class DocumentArea;
class MemoEdit;

class CaretField : public QLabel {
    Q_OBJECT
public:
    explicit CaretField(DocumentArea& documents);

    QSize sizeHint() const override;

    // Follows another current document, or none.
    void followCurrentDocument();

private:
    void showCaret();

    DocumentArea& documents_;
    QPointer<MemoEdit> memo_;
    QList<QMetaObject::Connection> watching_;
};

// The line and column of the memo's caret, as the field shows them.
QString caretPositionOf(const MemoEdit& memo);
