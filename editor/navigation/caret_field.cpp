#include "caret_field.h"

#include "caret_position.h"
#include "memo_edit.h"
#include "seams.h"

#include <QTextBlock>

#include <algorithm>

QString caretPositionOf(const MemoEdit& memo) {
    const QTextCursor cursor = memo.textCursor();
    const QTextBlock block = cursor.block();
    return caretPositionText(block.blockNumber() + 1,
                             columnAt(block.text(), cursor.position() - block.position()));
}

CaretField::CaretField(DocumentArea& documents) : documents_(documents) {
    setObjectName("CaretPosition");
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setIndent(2);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    documents.whenCurrentChanges(this, [this] { followCurrentDocument(); });
}

QSize CaretField::sizeHint() const {
    // Wide enough for a caret at the far end of a full page, so the field
    // keeps its width while the caret moves; wider only for larger pages.
    const QSize shown = QLabel::sizeHint();
    const int around = shown.width() - fontMetrics().horizontalAdvance(text());
    const int room = fontMetrics().horizontalAdvance(caretPositionText(88888, 88888)) + around;
    return {std::max(shown.width(), room), shown.height()};
}

void CaretField::followCurrentDocument() {
    MemoEdit* memo = documents_.currentText();
    if (memo != memo_) {
        for (const QMetaObject::Connection& connection : watching_)
            disconnect(connection);
        watching_.clear();
        memo_ = memo;
        if (memo) {
            watching_ = {
                connect(memo, &QPlainTextEdit::cursorPositionChanged, this, &CaretField::showCaret),
                connect(memo, &QPlainTextEdit::textChanged, this, &CaretField::showCaret),
                // The window that takes over is known once the closing one is gone.
                connect(memo, &QObject::destroyed, this, &CaretField::followCurrentDocument,
                        Qt::QueuedConnection),
            };
        }
    }
    showCaret();
}

void CaretField::showCaret() {
    setText(memo_ ? caretPositionOf(*memo_) : QString());
}
