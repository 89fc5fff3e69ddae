// The highlighter's HTML lexer on any text and any sequence of edits of it:
// each edit restyles the lines it touches (and those after, while the state
// at a line's end changes), with the colours switched off and on between.
// The text must stay exactly what the edits made of it.

#include "html_highlighter.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

// The input: a text, then after a byte 0 edits of four bytes and their
// inserted text (position, removed length, inserted length, switch).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\0');
    QString model = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    QTextDocument document;
    document.setPlainText(model);
    model = document.toPlainText();
    HtmlHighlighter highlighter;
    highlighter.setDocument(&document);
    qsizetype at = split < 0 ? bytes.size() : split + 1;
    while (at + 4 <= bytes.size()) {
        const auto* edit = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
        at += 4;
        const qsizetype position = edit[0] * model.size() / 256;
        qsizetype removed = qMin<qsizetype>(edit[1] % 16, model.size() - position);
        const QString inserted = QString::fromUtf8(bytes.mid(at, edit[2] % 16));
        at += edit[2] % 16;
        QTextCursor cursor(&document);
        cursor.setPosition(int(position));
        cursor.setPosition(int(position + removed), QTextCursor::KeepAnchor);
        cursor.insertText(inserted);
        if (edit[3] % 8 == 0)
            highlighter.setShown(!highlighter.isShown());
        const QString now = document.toPlainText();
        // What the cursor made of the edit is the text the highlighter must keep.
        model = now;
        highlighter.rehighlight();
        if (document.toPlainText() != model)
            std::abort();
    }
    return 0;
}
