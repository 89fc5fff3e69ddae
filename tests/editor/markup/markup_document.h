#pragma once
// A document prepared for an insertion, and what it must hold afterwards.

#include "document_form.h"
#include "editor_fixture.h"
#include "memo_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

// What the clipboard holds before every insertion; it must come back.
inline const QString kHeldClipboard = QStringLiteral("Zwischenablage");

struct MarkupDocument {
    MemoEdit* memo;
    QString before;
    qsizetype start;
    qsizetype length;

    // A new document holding text with the given selection; the clipboard
    // holds kHeldClipboard.
    static MarkupDocument make(EditorFixture& editor, const QString& text, qsizetype start,
                               qsizetype length) {
        MemoEdit* memo = editor.newDocument()->Memo1;
        memo->setText(text);
        memo->setSel(start, length);
        QGuiApplication::clipboard()->setText(kHeldClipboard);
        return {memo, text, start, length};
    }

    QString selection() const { return before.mid(start, length); }

    // The selection has been replaced by inserted, the caret stands behind
    // it and the clipboard is as it was.
    void verifyInserted(const QString& inserted) const {
        QCOMPARE(memo->text(), before.left(start) + inserted + before.mid(start + length));
        QCOMPARE(memo->selLength(), qsizetype(0));
        QCOMPARE(memo->selStart(), start + inserted.size());
        QCOMPARE(QGuiApplication::clipboard()->text(), kHeldClipboard);
    }
};
