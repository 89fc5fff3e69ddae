#pragma once
// The encoding field of the status line (Panel2): a click or the context
// menu on it offers "Neu laden als ..." (the document's file read again in
// another encoding) and "Speichern als ..." (the encoding the next save
// writes), each with the encodings in groups by script.

#include "file_text.h"

#include <QObject>

class QLabel;
class QMenu;
class QPoint;
class TMainForm;

class EncodingMenu : public QObject {
    Q_OBJECT
public:
    EncodingMenu(TMainForm* mainForm, QLabel* field);

    // Shows the menu at the screen point, without waiting for a choice; null
    // while no document is open.
    QMenu* popUp(const QPoint& at);

    // The two commands for the current document. A changed document is
    // read again only after the user agreed to lose the changes.
    void reloadAs(const QByteArray& encoding);
    void saveAs(const TextEncoding& encoding);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* build();

    TMainForm* mainForm_;
    QLabel* field_;
};

// The object name of a menu item: "Shift_JIS", "UTF-8-bom".
QString encodingItemName(const TextEncoding& encoding);
