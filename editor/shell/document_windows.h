#pragma once
// The open document windows, and the one every document command acts on:
// the window the user was active in last (clicked into, chosen, or just
// made). A tool window in front does not change it; when it closes, the
// window active before it takes over.

#include <QList>
#include <QPointer>

class QString;
class TForm1;

// The window of the windows that holds the file (the same file under
// another name, through a link, too); null when none does.
TForm1* windowOfFile(const QList<TForm1*>& windows, const QString& fileName);

class DocumentWindows {
public:
    // Null while no document window is open.
    TForm1* current() const;
    // In the order they were made.
    QList<TForm1*> all() const;
    int count() const { return static_cast<int>(all().size()); }

    // A new window; it becomes the current one.
    void add(TForm1* window);
    void activated(TForm1* window);
    void remove(TForm1* window);

private:
    static QList<TForm1*> open(const QList<QPointer<TForm1>>& windows);

    QList<QPointer<TForm1>> made_;
    // The last one is the current window.
    QList<QPointer<TForm1>> activation_;
};
