#pragma once
// Records every text that insertion puts into a document, one entry per
// insertion, in order. The clipboard holds a marker text meanwhile, which
// insertion must leave alone.

#include "main_form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QStringList>

class InsertedPieces {
public:
    explicit InsertedPieces(TMainForm& mainForm) {
        QGuiApplication::clipboard()->setText(kMarker);
        connection_ = QObject::connect(&mainForm, &TMainForm::tagInserted,
                                       [this](const QString& text) { pieces.append(text); });
    }
    ~InsertedPieces() { QObject::disconnect(connection_); }

    // Whether the clipboard still holds the marker.
    static bool clipboardRestored() { return QGuiApplication::clipboard()->text() == kMarker; }

    QStringList pieces;

private:
    static constexpr char kMarker[] = "Inhalt der Zwischenablage";
    QMetaObject::Connection connection_;
};
