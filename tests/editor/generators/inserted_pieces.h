#pragma once
// Records every text that passes through the clipboard on its way into a
// document, one entry per insertion, in order. The clipboard holds a marker
// text while recording, so the texts that insertion puts back (the marker)
// are told apart from the inserted ones.

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>

class InsertedPieces {
public:
    InsertedPieces() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(kMarker);
        connection_ = QObject::connect(clipboard, &QClipboard::dataChanged, [this, clipboard] {
            const QString text = clipboard->text();
            if (text != kMarker)
                pieces.append(text);
        });
    }
    ~InsertedPieces() { QObject::disconnect(connection_); }

    // Whether the clipboard holds the marker again, as it did before.
    static bool clipboardRestored() { return QGuiApplication::clipboard()->text() == kMarker; }

    QStringList pieces;

private:
    static constexpr char kMarker[] = "Inhalt der Zwischenablage";
    QMetaObject::Connection connection_;
};
